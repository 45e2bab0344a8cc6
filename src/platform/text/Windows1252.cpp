/*
 * Converts between Windows-1252 and UTF-16 through one table for 0x80 to 0x9F, the range where the
 * encoding departs from Latin-1. toUnicode and toByte apply the table in each direction, and the
 * public functions add the loops, with ASCII runs handled in bulk when decoding. The two encoders
 * differ on a character without a byte: encode writes a question mark, encodeExactly returns
 * nothing.
 */
#include "platform/text/Windows1252.h"

#include "platform/text/Ascii.h"

#include <array>
#include <cstring>

namespace {

// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined (they map to themselves).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t toUnicode(unsigned char b) {
  // 0x80 becomes U+20AC, while 0x81 has a 0 in the table and stays U+0081.
  if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) {
    return kHigh[b - 0x80];
  }
  return b;
}

int toByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    return c;
  }
  for (int i = 0; i < 32; ++i) {
    // U+0081 goes back to 0x81, but U+0080 finds no match and gives -1, since byte 0x80 belongs to
    // U+20AC. The 0 markers can't match U+0000, which has already returned above.
    if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i)) {
      return 0x80 + i;
    }
  }
  return -1;
}

} // namespace

namespace Windows1252 {

qsizetype decodeInto(char16_t *to, QByteArrayView bytes) {
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    i += Ascii::widen(to + i, bytes.data() + i, n - i);
    if (i < n) {
      to[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
      ++i;
    }
  }
  return n;
}

qsizetype decodeLatin1Into(char *to, QByteArrayView bytes) {
  const qsizetype n = bytes.size();
  // Checks every byte before copying, so to is untouched when the answer is -1.
  for (qsizetype i = Ascii::prefix(bytes.data(), n); i < n; ++i) {
    if (toUnicode(static_cast<unsigned char>(bytes[i])) > 0xFF) {
      return -1;
    }
  }
  std::memcpy(to, bytes.data(), std::size_t(n));
  return n;
}

QString decode(const char *bytes, qsizetype size) {
  QString out;
  out.resize(size);
  decodeInto(reinterpret_cast<char16_t *>(out.data()), QByteArrayView(bytes, size));
  return out;
}

QString decode(const QByteArray &bytes) {
  return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i; // one character, one replacement
      out.append('?');
      continue;
    }
    const int b = toByte(c.unicode());
    // A lone surrogate also ends here as one question mark.
    out.append(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::optional<QByteArray> encodeExactly(QStringView text) {
  // Each pass of the loop writes one byte or returns, so no uninitialized byte is left in a
  // returned result.
  QByteArray out(text.size(), Qt::Uninitialized);
  char *to = out.data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      *to++ = char(u);
      continue;
    }
    const int b = toByte(u);
    if (b < 0) {
      return std::nullopt;
    }
    *to++ = char(b);
  }
  return out;
}

} // namespace Windows1252
