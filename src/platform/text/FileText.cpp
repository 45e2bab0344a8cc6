#include "platform/text/FileText.h"

#include "platform/text/Windows1252.h"

namespace FileText {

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
