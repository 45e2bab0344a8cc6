/*
 * Turns UTF-8 bytes into UTF-16 or Latin-1 in a buffer the caller supplies. Both decoders copy a
 * run of ASCII at once, then take one longer sequence through next, until the input ends. They
 * part on input next refuses: decodeInto hands the whole text to Qt, decodeLatin1Into gives up
 * with -1.
 */
#include "platform/text/Utf8.h"

#include "platform/text/Ascii.h"

#include <QStringDecoder>

#include <cstring>

namespace Utf8 {

qsizetype decodeInto(char16_t *to, QByteArrayView bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0, o = 0;
  while (i < n) {
    const qsizetype ascii = Ascii::widen(to + o, bytes.data() + i, n - i);
    i += ascii;
    o += ascii;
    if (i == n) {
      break;
    }
    const char32_t c = next(s, n, i, Accept::NoInitialMark);
    if (c == kInvalid) {
      // Qt's own rules for the whole text: replacement characters, the mark dropped.
      QStringDecoder decoder(QStringDecoder::Utf8);
      // Decodes again from the first byte, overwriting the units already written to to.
      const QChar *end = decoder.appendToBuffer(reinterpret_cast<QChar *>(to), bytes);
      return qsizetype(end - reinterpret_cast<const QChar *>(to));
    }
    // Two units come from four bytes, so o never passes i and one unit per byte is room enough.
    if (QChar::requiresSurrogates(c)) {
      to[o++] = QChar::highSurrogate(c);
      to[o++] = QChar::lowSurrogate(c);
    } else {
      to[o++] = char16_t(c);
    }
  }
  return o;
}

qsizetype decodeLatin1Into(char *to, QByteArrayView bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0, o = 0;
  while (i < n) {
    const qsizetype ascii = Ascii::prefix(bytes.data() + i, n - i);
    std::memcpy(to + o, bytes.data() + i, std::size_t(ascii));
    i += ascii;
    o += ascii;
    if (i == n) {
      break;
    }
    const char32_t c = next(s, n, i, Accept::NoInitialMark);
    if (c > 0xFF) { // kInvalid too
      return -1;
    }
    // The bytes C3 A9 give c = 0xE9, stored as one byte.
    to[o++] = char(c);
  }
  return o;
}

} // namespace Utf8
