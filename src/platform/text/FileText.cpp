#include "platform/text/FileText.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

namespace FileText {

std::optional<QByteArray> utf8Text(QByteArrayView text) {
  if (text.isValidUtf8()) {
    return std::nullopt;
  }
  const char *d = text.data();
  const auto *s = reinterpret_cast<const unsigned char *>(d);
  const qsizetype n = text.size();
  QByteArray out;
  out.reserve(n + n / 8);
  qsizetype from = 0; // of the UTF-8 not yet copied
  qsizetype i = 0;
  while (true) {
    i += Ascii::prefix(d + i, n - i);
    if (i == n) {
      break;
    }
    const qsizetype at = i;
    if (Utf8::next(s, n, i) != Utf8::kInvalid) {
      continue;
    }
    out.append(d + from, at - from);
    char16_t c;
    Windows1252::decodeInto(&c, text.sliced(at, 1));
    Utf8::append(out, c);
    from = i;
  }
  out.append(d + from, n - from);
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
