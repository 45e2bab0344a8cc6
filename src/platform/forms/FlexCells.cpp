#include "platform/forms/FlexCells.h"

#include "platform/text/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Reads the length at position i; returns the position of the cell's first character.
inline std::size_t readLength(const char16_t *d, std::size_t i, std::size_t &len) {
  const char16_t u = d[i];
  if (u < 0x8000) {
    len = u;
    return i + 1;
  }
  len = (std::size_t(u & 0x7FFF) << 16) | d[i + 1];
  return i + 2;
}

// Copies a cell's characters; short texts, the usual case, with a plain loop: the
// library's copy costs more to start than a cell's few characters take.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
inline void
copyChars(char16_t *to, const char16_t *from, std::size_t n) {
  if (n > 64) {
    std::memcpy(to, from, n * sizeof(char16_t));
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    to[i] = from[i];
  }
}

// Writes the length units of a cell into buf; returns how many.
inline int lengthUnits(std::size_t len, char16_t *buf) {
  if (len < 0x8000) {
    buf[0] = char16_t(len);
    return 1;
  }
  buf[0] = char16_t(0x8000 | ((len >> 16) & 0x7FFF));
  buf[1] = char16_t(len & 0xFFFF);
  return 2;
}

// Start of cell c's length (or the end of the run when fewer cells are stored);
// counts the cells walked.
std::size_t seek(const FlexCells::Text &t, int c, int &walked) {
  std::size_t i = 0;
  walked = 0;
  while (i < t.size && walked < c) {
    std::size_t len;
    i = readLength(t.data, i, len) + len;
    ++walked;
  }
  return i;
}

} // namespace

int FlexCells::count(const Text &t) {
  int walked;
  seek(t, INT_MAX, walked);
  return walked;
}

QStringView FlexCells::cell(const Text &t, int c) {
  int walked;
  const std::size_t i = seek(t, c, walked);
  if (walked < c || i >= t.size) {
    return {};
  }
  std::size_t len;
  const std::size_t start = readLength(t.data, i, len);
  return QStringView(t.data + start, qsizetype(len));
}

char16_t *FlexCells::allocate(std::size_t n) {
  live_ += n;
  if (n > kBlock / 4) {
    // A very long row gets a block of its own; the current block stays current.
    blocks_.push_back({std::make_unique_for_overwrite<char16_t[]>(n), n});
    return blocks_.back().chars.get();
  }
  if (std::size_t(end_ - tail_) < n) {
    if (spares_.empty()) {
      blocks_.push_back({std::make_unique_for_overwrite<char16_t[]>(kBlock), kBlock});
    } else {
      blocks_.push_back(std::move(spares_.back()));
      spares_.pop_back();
    }
    start_ = tail_ = blocks_.back().chars.get();
    end_ = tail_ + kBlock;
  }
  char16_t *p = tail_;
  tail_ += n;
  return p;
}

void FlexCells::reserve(Text &t, std::size_t n) {
  if (n <= t.cap) {
    return;
  }
  // The newest run grows in place while its block has room.
  if (t.data && tail_ != start_ && t.data + t.cap == tail_ &&
      std::size_t(end_ - tail_) >= n - t.cap) {
    tail_ += n - t.cap;
    live_ += n - t.cap;
    t.cap = std::uint32_t(n);
    return;
  }
  const std::size_t cap = t.cap == 0 ? n : n + n / 8;
  char16_t *p = allocate(cap);
  if (t.size) {
    std::memcpy(p, t.data, t.size * sizeof(char16_t));
  }
  live_ -= t.cap;
  garbage_ += t.cap;
  t.data = p;
  t.cap = std::uint32_t(cap);
}

void FlexCells::set(Text &t, int c, QStringView text) {
  int walked;
  const std::size_t i = seek(t, c, walked);
  char16_t units[2];
  const int n = lengthUnits(std::size_t(text.size()), units);
  const std::size_t textLen = std::size_t(text.size());
  if (walked < c || i >= t.size) {
    if (text.isEmpty()) {
      return;
    }
    const std::size_t empties = std::size_t(c - walked);
    reserve(t, t.size + empties + std::size_t(n) + textLen);
    char16_t *d = t.data + t.size;
    std::fill(d, d + empties, char16_t(0));
    d += empties;
    std::copy(units, units + n, d);
    copyChars(d + n, text.utf16(), textLen);
    t.size += std::uint32_t(empties + std::size_t(n) + textLen);
    return;
  }
  std::size_t len;
  const std::size_t start = readLength(t.data, i, len);
  const std::size_t end = start + len;
  if (end == t.size && text.isEmpty()) {
    t.size = std::uint32_t(i);
    return;
  }
  const std::size_t newLen = std::size_t(n) + textLen;
  const std::size_t oldLen = end - i;
  if (newLen > oldLen) {
    reserve(t, t.size + (newLen - oldLen));
  }
  char16_t *d = t.data;
  if (newLen != oldLen) {
    std::memmove(d + i + newLen, d + end, (t.size - end) * sizeof(char16_t));
    t.size = std::uint32_t(t.size + newLen - oldLen);
  }
  std::copy(units, units + n, d + i);
  copyChars(d + i + n, text.utf16(), textLen);
}

namespace {

// Decodes UTF-8 into to (room for one unit per byte); returns the units written.
// Well-formed text is decoded here, ASCII sixteen or eight bytes at a time; text with a
// leading byte order mark, a noncharacter or a malformed sequence goes to
// QStringDecoder, whose result this matches.
std::size_t decodeUtf8(char16_t *to, QByteArrayView text) {
  const auto *s = reinterpret_cast<const unsigned char *>(text.data());
  const std::size_t n = std::size_t(text.size());
  std::size_t i = 0, o = 0;
  auto cont = [&](std::size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
  while (i < n) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
      if (_mm_movemask_epi8(bytes) != 0) {
        break;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + o), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + o + 8), _mm_unpackhi_epi8(bytes, zero));
      i += 16;
      o += 16;
    }
    // A short text, or the rest of one: eight bytes at once.
    while (i + 8 <= n) {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(s + i));
      if (_mm_movemask_epi8(bytes) != 0) {
        break;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + o), _mm_unpacklo_epi8(bytes, zero));
      i += 8;
      o += 8;
    }
    if (i == n) {
      break;
    }
#endif
    const unsigned char b0 = s[i];
    if (b0 < 0x80) {
      to[o++] = b0;
      ++i;
      continue;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
      to[o++] = char16_t(((b0 & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
      continue;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
      const char32_t c =
          (char32_t(b0 & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && !(c >= 0xFDD0 && c <= 0xFDEF) && c < 0xFFFE &&
          !(i == 0 && c == 0xFEFF)) {
        to[o++] = char16_t(c);
        i += 3;
        continue;
      }
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
      const char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                         (char32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      if (c >= 0x10000 && c <= 0x10FFFF && (c & 0xFFFE) != 0xFFFE) {
        to[o++] = QChar::highSurrogate(c);
        to[o++] = QChar::lowSurrogate(c);
        i += 4;
        continue;
      }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QChar *end = decoder.appendToBuffer(reinterpret_cast<QChar *>(to), text);
    return std::size_t(end - reinterpret_cast<const QChar *>(to));
  }
  return o;
}

// How many of a row's texts are stored: the empty ones at its end are not.
int storedCells(const QByteArrayView *texts, int n) {
  while (n > 0 && texts[n - 1].isEmpty()) {
    --n;
  }
  return n;
}

} // namespace

void FlexCells::setUtf8(Text &t, const QByteArrayView *texts, int n) {
  const int stored = storedCells(texts, n);
  t.size = 0;
  if (stored == 0) {
    return;
  }
  // A UTF-8 text never takes fewer bytes than its UTF-16 units.
  std::size_t room = 0;
  for (int c = 0; c < stored; ++c) {
    room += 2 + std::size_t(texts[c].size());
  }
  reserve(t, room);
  char16_t *d = t.data;
  std::size_t i = 0;
  for (int c = 0; c < stored; ++c) {
    const QByteArrayView text = texts[c];
    if (text.size() < 0x8000) {
      const std::size_t len = decodeUtf8(d + i + 1, text);
      d[i] = char16_t(len);
      i += 1 + len;
      continue;
    }
    const std::size_t len = decodeUtf8(d + i + 2, text);
    char16_t units[2];
    const int k = lengthUnits(len, units);
    if (k == 1) {
      std::memmove(d + i + 1, d + i + 2, len * sizeof(char16_t));
    }
    std::copy(units, units + k, d + i);
    i += std::size_t(k) + len;
  }
  t.size = std::uint32_t(i);
  // The newest run gives back the room the decoding did not use.
  if (t.data + t.cap == tail_ && tail_ != start_) {
    tail_ = t.data + t.size;
    live_ -= t.cap - t.size;
    t.cap = t.size;
  }
}

void FlexCells::setRow1252(Text &t, const QByteArrayView *texts, int n) {
  if (count(t) > n) {
    for (int c = 0; c < n; ++c) {
      set(t, c, Windows1252::decode(texts[c].data(), texts[c].size()));
    }
    return;
  }
  const int stored = storedCells(texts, n);
  t.size = 0;
  if (stored == 0) {
    return;
  }
  std::size_t room = 0;
  char16_t units[2];
  // Texts that follow each other one separator byte apart (the items of one line),
  // each short enough for one length unit.
  bool oneLine = true;
  for (int c = 0; c < stored; ++c) {
    const int k = lengthUnits(std::size_t(texts[c].size()), units);
    room += std::size_t(k) + std::size_t(texts[c].size());
    oneLine = oneLine && k == 1 &&
              (c == 0 || texts[c].data() == texts[c - 1].data() + texts[c - 1].size() + 1);
  }
  reserve(t, room);
  char16_t *d = t.data;
  if (oneLine) {
    // The line decoded in one go after a first length unit: each separator then
    // stands where the next cell's length goes.
    const char *first = texts[0].data();
    Windows1252::decodeInto(reinterpret_cast<QChar *>(d + 1), first, qsizetype(room) - 1);
    for (int c = 0; c < stored; ++c) {
      d[texts[c].data() - first] = char16_t(texts[c].size());
    }
    t.size = std::uint32_t(room);
    return;
  }
  for (int c = 0; c < stored; ++c) {
    const std::size_t len = std::size_t(texts[c].size());
    d += lengthUnits(len, d);
    Windows1252::decodeInto(reinterpret_cast<QChar *>(d), texts[c].data(), texts[c].size());
    d += len;
  }
  t.size = std::uint32_t(room);
}

void FlexCells::truncate(Text &t, int n) {
  int walked;
  const std::size_t i = seek(t, n, walked);
  if (i < t.size) {
    t.size = std::uint32_t(i);
  }
}

void FlexCells::release(Text &t) {
  live_ -= std::min<std::size_t>(live_, t.cap);
  garbage_ += t.cap;
  t = Text{};
}

void FlexCells::clear() {
  for (Block &b : blocks_) {
    if (b.size == kBlock) {
      spares_.push_back(std::move(b));
    }
  }
  blocks_.clear();
  start_ = tail_ = end_ = nullptr;
  live_ = garbage_ = 0;
}

void FlexCells::adopt(FlexCells &other) {
  for (Block &b : other.blocks_) {
    blocks_.push_back(std::move(b));
  }
  for (Block &b : other.spares_) {
    spares_.push_back(std::move(b));
  }
  live_ += other.live_;
  garbage_ += other.garbage_;
  other.blocks_.clear();
  other.spares_.clear();
  other.start_ = other.tail_ = other.end_ = nullptr;
  other.live_ = other.garbage_ = 0;
}

void FlexCells::compact(const std::vector<Text *> &rows) {
  std::vector<Block> old;
  old.swap(blocks_); // freed once every text is copied
  start_ = tail_ = end_ = nullptr;
  live_ = garbage_ = 0;
  for (Text *t : rows) {
    if (t->size == 0) {
      *t = Text{};
      continue;
    }
    char16_t *p = allocate(t->size);
    std::memcpy(p, t->data, t->size * sizeof(char16_t));
    t->data = p;
    t->cap = t->size;
  }
}
