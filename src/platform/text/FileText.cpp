#include "platform/text/FileText.h"

#include "platform/text/Windows1252.h"

namespace FileText {

std::optional<QByteArray> utf8Lines(QByteArrayView text) {
  if (text.isValidUtf8()) {
    return std::nullopt;
  }
  QByteArray out;
  out.reserve(text.size() + text.size() / 8);
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype lf = text.indexOf('\n', from);
    const qsizetype next = lf < 0 ? text.size() : lf + 1;
    const QByteArrayView line = text.sliced(from, next - from);
    if (line.isValidUtf8()) {
      out += line;
    } else {
      out += Windows1252::decode(line.data(), line.size()).toUtf8();
    }
    from = next;
  }
  return out;
}

QByteArray encode(QStringView text) {
  if (std::optional<QByteArray> bytes = Windows1252::encodeExactly(text)) {
    return *std::move(bytes);
  }
  // A lone surrogate, which no encoding holds, becomes U+FFFD.
  return kUtf8Mark.toByteArray() + text.toUtf8();
}

std::optional<QByteArray> encodePart(QStringView text, bool utf8) {
  if (!utf8) {
    return Windows1252::encodeExactly(text);
  }
  if (!text.isValidUtf16()) {
    return std::nullopt;
  }
  return text.toUtf8();
}

QString decodePart(QByteArrayView bytes, bool utf8) {
  return utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes.data(), bytes.size());
}

} // namespace FileText
