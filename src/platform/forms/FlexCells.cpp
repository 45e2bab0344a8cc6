#include "platform/forms/FlexCells.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cstring>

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

// How many of a row's texts are stored: the empty ones at its end are not.
int storedCells(const QByteArrayView *texts, int n) {
  while (n > 0 && texts[n - 1].isEmpty()) {
    --n;
  }
  return n;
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

void FlexCells::setRow(Text &t, const QByteArrayView *texts, int n, Decoder decode) {
  const int stored = storedCells(texts, n);
  t.size = 0;
  if (stored == 0) {
    return;
  }
  // A decoded text never takes more units than its bytes.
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
      const std::size_t len = std::size_t(decode(d + i + 1, text));
      d[i] = char16_t(len);
      i += 1 + len;
      continue;
    }
    const std::size_t len = std::size_t(decode(d + i + 2, text));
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

void FlexCells::setCells(Text &t, const QByteArrayView *texts, int n, Decoder decode) {
  if (count(t) <= n) {
    setRow(t, texts, n, decode);
    return;
  }
  QString text;
  for (int c = 0; c < n; ++c) {
    text.resize(texts[c].size());
    text.resize(decode(reinterpret_cast<char16_t *>(text.data()), texts[c]));
    set(t, c, text);
  }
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
