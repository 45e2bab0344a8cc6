#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>

// UTF-8 text: the program's decoder and encoder.
namespace Utf8 {

// The sequences a decoding takes as characters.
enum class Accept {
  // Every well-formed sequence (RFC 3629): no overlong form, surrogate or code point
  // past U+10FFFF, and no cut sequence.
  WellFormed,
  // Those less a byte-order mark as the first character, which QStringDecoder drops.
  NoInitialMark,
};

// What next gives where no accepted sequence starts.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point of the sequence at s[i] of the n bytes s, with i moved past it; or
// kInvalid, with i moved past one byte.
inline char32_t next(const unsigned char *s, qsizetype n, qsizetype &i,
                     Accept accept = Accept::WellFormed) {
  const qsizetype at = i++;
  const unsigned char b0 = s[at];
  if (b0 < 0x80) {
    return b0;
  }
  const auto cont = [s, n, at](qsizetype k) { return at + k < n && (s[at + k] & 0xC0) == 0x80; };
  char32_t c = 0;
  qsizetype length = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    c = (char32_t(b0 & 0x1F) << 6) | (s[at + 1] & 0x3F);
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    c = (char32_t(b0 & 0x0F) << 12) | (char32_t(s[at + 1] & 0x3F) << 6) | (s[at + 2] & 0x3F);
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) {
      return kInvalid;
    }
    length = 3;
  } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    c = (char32_t(b0 & 0x07) << 18) | (char32_t(s[at + 1] & 0x3F) << 12) |
        (char32_t(s[at + 2] & 0x3F) << 6) | (s[at + 3] & 0x3F);
    if (c < 0x10000 || c > 0x10FFFF) {
      return kInvalid;
    }
    length = 4;
  } else {
    return kInvalid;
  }
  if (accept == Accept::NoInitialMark && at == 0 && c == 0xFEFF) {
    return kInvalid;
  }
  i = at + length;
  return c;
}

// Decodes bytes into to, which has room for one unit per byte, as QStringDecoder
// decodes them; returns the units written.
qsizetype decodeInto(char16_t *to, QByteArrayView bytes);
// Decodes bytes into to as Latin-1, one byte per character, as decodeInto would
// decode them; -1 when a character lies above U+00FF or a sequence is not accepted.
qsizetype decodeLatin1Into(char *to, QByteArrayView bytes);

// Writes c in UTF-8's layout at out and returns the end: one to four bytes, for any
// value below 0x200000 (values past U+10FFFF too, as four bytes).
inline char *put(char *out, char32_t c) {
  if (c < 0x80) {
    *out++ = char(c);
  } else if (c < 0x800) {
    *out++ = char(0xC0 | (c >> 6));
    *out++ = char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  } else {
    *out++ = char(0xF0 | (c >> 18));
    *out++ = char(0x80 | ((c >> 12) & 0x3F));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  }
  return out;
}

// Appends c to out as put writes it.
inline void append(QByteArray &out, char32_t c) {
  char bytes[4];
  out.append(bytes, put(bytes, c) - bytes);
}

} // namespace Utf8
