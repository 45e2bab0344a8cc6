/*
 * Packs the cells of a grid row into one run of length-prefixed texts and takes the room for the
 * runs from large blocks. A read walks the lengths from the start of the run, so reaching cell c
 * takes c steps. A write first settles the row's width and then asks reserve for room, which
 * extends the newest run or moves the run and counts its old room as garbage. live_ and garbage_
 * keep that account until clear drops everything or compact copies the rows into new blocks. Text
 * is a plain handle: dropping one gives nothing back, so its holder must release it.
 */
#include "platform/forms/FlexCells.h"

#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cstring>

// setRow tries the Latin-1 function first and turns to the UTF-16 one when that reports a
// character it cannot hold.
const FlexCells::Decoder FlexCells::utf8{Utf8::decodeLatin1Into, Utf8::decodeInto};
const FlexCells::Decoder FlexCells::windows1252{Windows1252::decodeLatin1Into,
                                                Windows1252::decodeInto};

namespace {

// The length in front of each cell, in the row's units.
template <class Unit> struct Length;

// Two-byte rows: one unit below 0x8000, else two.
template <> struct Length<char16_t> {
  static constexpr int kMax = 2;
  static constexpr std::size_t kShort = 0x8000;
  // The top bit of the first unit tells the two forms apart. A length of 5 is the single unit
  // 0x0005; 0x12345 is 0x8001 followed by 0x2345.
  static std::size_t read(const char16_t *d, std::size_t i, std::size_t &len) {
    const char16_t u = d[i];
    if (u < 0x8000) {
      len = u;
      return i + 1;
    }
    len = (std::size_t(u & 0x7FFF) << 16) | d[i + 1];
    return i + 2;
  }
  static int write(std::size_t len, char16_t *buf) {
    if (len < kShort) {
      buf[0] = char16_t(len);
      return 1;
    }
    buf[0] = char16_t(0x8000 | ((len >> 16) & 0x7FFF));
    buf[1] = char16_t(len & 0xFFFF);
    return 2;
  }
};

// One-byte rows: one byte below 0x80, else four.
template <> struct Length<unsigned char> {
  static constexpr int kMax = 4;
  static constexpr std::size_t kShort = 0x80;
  // Returns the index of the first character behind the length. 127 fits the single byte 0x7F,
  // while 200 is stored as 0x80 0x00 0x00 0xC8.
  static std::size_t read(const unsigned char *d, std::size_t i, std::size_t &len) {
    const unsigned char u = d[i];
    if (u < 0x80) {
      len = u;
      return i + 1;
    }
    len = (std::size_t(u & 0x7F) << 24) | (std::size_t(d[i + 1]) << 16) |
          (std::size_t(d[i + 2]) << 8) | d[i + 3];
    return i + 4;
  }
  static int write(std::size_t len, unsigned char *buf) {
    if (len < kShort) {
      buf[0] = static_cast<unsigned char>(len);
      return 1;
    }
    buf[0] = static_cast<unsigned char>(0x80 | ((len >> 24) & 0x7F));
    buf[1] = static_cast<unsigned char>(len >> 16);
    buf[2] = static_cast<unsigned char>(len >> 8);
    buf[3] = static_cast<unsigned char>(len);
    return 4;
  }
};

template <class Unit> Unit *unitsOf(const FlexCells::Text &t) {
  return reinterpret_cast<Unit *>(t.data);
}

// Room is handed out in even sizes, so that every run starts on a two-byte boundary.
std::size_t even(std::size_t bytes) {
  return (bytes + 1) & ~std::size_t(1);
}

std::size_t bytesOf(const FlexCells::Text &t) {
  return std::size_t(t.size) * (t.wide ? 2 : 1);
}

// Start of cell c's length (or the end of the run when fewer cells are stored);
// counts the cells walked.
template <class Unit> std::size_t seek(const FlexCells::Text &t, int c, int &walked) {
  const Unit *d = unitsOf<Unit>(t);
  std::size_t i = 0;
  walked = 0;
  // A cell that is not stored shows in one of two ways: walked stays below c, or walked equals c
  // and the result is t.size. Callers test both.
  while (i < t.size && walked < c) {
    std::size_t len;
    i = Length<Unit>::read(d, i, len) + len;
    ++walked;
  }
  return i;
}

std::size_t seek(const FlexCells::Text &t, int c, int &walked) {
  return t.wide ? seek<char16_t>(t, c, walked) : seek<unsigned char>(t, c, walked);
}

// The view points into the run itself, so it goes stale when the run is written, moved or freed.
template <class Unit> QAnyStringView cellIn(const FlexCells::Text &t, int c) {
  int walked;
  const std::size_t i = seek<Unit>(t, c, walked);
  if (walked < c || i >= t.size) {
    return {};
  }
  std::size_t len;
  const std::size_t start = Length<Unit>::read(unitsOf<Unit>(t), i, len);
  if constexpr (sizeof(Unit) == 1) {
    return QLatin1StringView(reinterpret_cast<const char *>(t.data) + start, qsizetype(len));
  } else {
    return QStringView(unitsOf<Unit>(t) + start, qsizetype(len));
  }
}

bool fitsLatin1(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// Copies a cell's characters; short texts, the usual case, with a plain loop: the
// library's copy costs more to start than a cell's few characters take.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
inline void
putChars(char16_t *to, QStringView text) {
  const char16_t *from = text.utf16();
  const std::size_t n = std::size_t(text.size());
  if (n > 64) {
    std::memcpy(to, from, n * sizeof(char16_t));
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    to[i] = from[i];
  }
}

// Every character below U+0100.
inline void putChars(unsigned char *to, QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    to[i] = static_cast<unsigned char>(text[i].unicode());
  }
}

qsizetype decodeInto(unsigned char *to, QByteArrayView bytes, const FlexCells::Decoder &d) {
  return d.latin1(reinterpret_cast<char *>(to), bytes);
}

qsizetype decodeInto(char16_t *to, QByteArrayView bytes, const FlexCells::Decoder &d) {
  return d.utf16(to, bytes);
}

// How many of a row's texts are stored: the empty ones at its end are not.
int storedCells(const QByteArrayView *texts, int n) {
  // Texts "a", "", "b", "", "" give 3: the empty one in the middle keeps its length of 0 so that
  // "b" stays cell 2.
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

QAnyStringView FlexCells::cell(const Text &t, int c) {
  return t.wide ? cellIn<char16_t>(t, c) : cellIn<unsigned char>(t, c);
}

unsigned char *FlexCells::allocate(std::size_t bytes) {
  bytes = even(bytes);
  live_ += bytes;
  if (bytes > kBlock / 4) {
    // A very long row gets a block of its own; the current block stays current.
    blocks_.push_back({std::make_unique_for_overwrite<unsigned char[]>(bytes), bytes});
    return blocks_.back().bytes.get();
  }
  // At most kBlock / 4 bytes are asked for here, so a new or spare block is sure to hold them.
  // What is left at the end of the old block stays unused and is not counted as garbage.
  if (std::size_t(end_ - tail_) < bytes) {
    if (spares_.empty()) {
      blocks_.push_back({std::make_unique_for_overwrite<unsigned char[]>(kBlock), kBlock});
    } else {
      blocks_.push_back(std::move(spares_.back()));
      spares_.pop_back();
    }
    start_ = tail_ = blocks_.back().bytes.get();
    end_ = tail_ + kBlock;
  }
  unsigned char *p = tail_;
  tail_ += bytes;
  return p;
}

// May move the run, so callers keep indexes across this call and fetch the data pointer again.
void FlexCells::reserve(Text &t, std::size_t bytes) {
  if (bytes <= t.cap) {
    return;
  }
  bytes = even(bytes);
  // The newest run grows in place while its block has room.
  if (t.data && tail_ != start_ && t.data + t.cap == tail_ &&
      std::size_t(end_ - tail_) >= bytes - t.cap) {
    tail_ += bytes - t.cap;
    live_ += bytes - t.cap;
    t.cap = std::uint32_t(bytes);
    return;
  }
  // A first run gets its exact size; one that has to move gets an eighth more, so that repeated
  // small writes move it less often. Needing 120 bytes with a cap of 100 gives 120 + 15, rounded
  // up to 136.
  const std::size_t cap = even(t.cap == 0 ? bytes : bytes + bytes / 8);
  unsigned char *p = allocate(cap);
  if (t.size) {
    std::memcpy(p, t.data, bytesOf(t));
  }
  live_ -= t.cap;
  garbage_ += t.cap;
  t.data = p;
  t.cap = std::uint32_t(cap);
}

void FlexCells::widen(Text &t) {
  // A one-byte length becomes one unit, a four-byte one two: never more units than
  // the run has bytes.
  const unsigned char *from = t.data;
  // allocate leaves existing blocks alone, so the old run can still be read while the new one is
  // written.
  unsigned char *p = allocate(std::size_t(t.size) * 2);
  char16_t *to = reinterpret_cast<char16_t *>(p);
  std::size_t i = 0, o = 0;
  while (i < t.size) {
    std::size_t len;
    i = Length<unsigned char>::read(from, i, len);
    o += std::size_t(Length<char16_t>::write(len, to + o));
    for (std::size_t k = 0; k < len; ++k) {
      to[o++] = from[i + k];
    }
    i += len;
  }
  live_ -= t.cap;
  garbage_ += t.cap;
  t.data = p;
  t.cap = std::uint32_t(even(std::size_t(t.size) * 2));
  t.size = std::uint32_t(o);
  t.wide = 1;
}

// Unit must match the row's width and text must fit it; set sees to both before the call.
template <class Unit> void FlexCells::setIn(Text &t, int c, QStringView text) {
  using L = Length<Unit>;
  int walked;
  const std::size_t i = seek<Unit>(t, c, walked);
  Unit units[L::kMax];
  const std::size_t textLen = std::size_t(text.size());
  const std::size_t n = std::size_t(L::write(textLen, units));
  if (walked < c || i >= t.size) {
    if (text.isEmpty()) {
      return;
    }
    // In a one-byte row that holds just "a" (2 units), setting cell 3 to "xy" adds 2 empty cells,
    // 1 length and 2 characters, which makes 7 units.
    const std::size_t empties = std::size_t(c - walked);
    reserve(t, (t.size + empties + n + textLen) * sizeof(Unit));
    Unit *d = unitsOf<Unit>(t) + t.size;
    std::fill(d, d + empties, Unit(0));
    d += empties;
    std::copy(units, units + n, d);
    putChars(d + n, text);
    t.size += std::uint32_t(empties + n + textLen);
    return;
  }
  std::size_t len;
  const std::size_t start = L::read(unitsOf<Unit>(t), i, len);
  const std::size_t end = start + len;
  // Emptying the last stored cell cuts the run in front of its length. Empty cells before it stay
  // stored.
  if (end == t.size && text.isEmpty()) {
    t.size = std::uint32_t(i);
    return;
  }
  const std::size_t newLen = n + textLen;
  const std::size_t oldLen = end - i;
  if (newLen > oldLen) {
    reserve(t, (t.size + (newLen - oldLen)) * sizeof(Unit));
  }
  Unit *d = unitsOf<Unit>(t);
  if (newLen != oldLen) {
    // The cells behind move while t.size still holds the old length. Turning "ab" into "abcd"
    // changes 3 units to 5 and shifts them by 2.
    std::memmove(d + i + newLen, d + end, (t.size - end) * sizeof(Unit));
    t.size = std::uint32_t(t.size + newLen - oldLen);
  }
  std::copy(units, units + n, d + i);
  putChars(d + i + n, text);
}

// A row that has cells can turn from one byte to two here, but not back; once it is empty the next
// text chooses the width anew.
void FlexCells::set(Text &t, int c, QStringView text) {
  const bool fits = fitsLatin1(text);
  if (t.size == 0) {
    t.wide = fits ? 0 : 1; // an empty row takes either width
  } else if (!t.wide && !fits) {
    widen(t);
  }
  if (t.wide) {
    setIn<char16_t>(t, c, text);
  } else {
    setIn<unsigned char>(t, c, text);
  }
}

template <class Unit>
bool FlexCells::decodeRow(Text &t, const QByteArrayView *texts, int n, const Decoder &decode) {
  using L = Length<Unit>;
  // A decoded text never takes more units than its bytes.
  std::size_t room = 0;
  for (int c = 0; c < n; ++c) {
    room += std::size_t(L::kMax) + std::size_t(texts[c].size());
  }
  // With the size at 0, reserve does not copy the old cells into new room.
  t.size = 0;
  t.wide = sizeof(Unit) == 2 ? 1 : 0;
  reserve(t, room * sizeof(Unit));
  Unit *d = unitsOf<Unit>(t);
  std::size_t i = 0;
  for (int c = 0; c < n; ++c) {
    const QByteArrayView text = texts[c];
    // The place for the length is chosen from the byte count, an upper bound for the decoded
    // length. In a one-byte row, 200 bytes that decode to 100 characters leave 4 bytes for the
    // length but need 1, so the characters move down by 3.
    const int at = std::size_t(text.size()) < L::kShort ? 1 : L::kMax;
    const qsizetype len = decodeInto(d + i + at, text, decode);
    if (len < 0) {
      return false;
    }
    Unit units[L::kMax];
    const int k = L::write(std::size_t(len), units);
    if (k < at) {
      std::memmove(d + i + k, d + i + at, std::size_t(len) * sizeof(Unit));
    }
    std::copy(units, units + k, d + i);
    i += std::size_t(k) + std::size_t(len);
  }
  t.size = std::uint32_t(i);
  return true;
}

void FlexCells::setRow(Text &t, const QByteArrayView *texts, int n, const Decoder &decode) {
  const int stored = storedCells(texts, n);
  t.size = 0;
  if (stored == 0) {
    return;
  }
  // A failed first attempt leaves the size at 0 and its room with the row, where the second
  // attempt can reuse or extend it.
  if (!decodeRow<unsigned char>(t, texts, stored, decode)) {
    decodeRow<char16_t>(t, texts, stored, decode);
  }
  // The newest run gives back the room the decoding did not use.
  const std::size_t used = even(bytesOf(t));
  // When tail_ equals start_ no run has been handed out from a current block, so none can be the
  // newest. reserve makes the same test.
  if (t.data + t.cap == tail_ && tail_ != start_ && used < t.cap) {
    tail_ = t.data + used;
    live_ -= t.cap - used;
    t.cap = std::uint32_t(used);
  }
}

// The row keeps its room; cap and the account of live bytes do not change.
void FlexCells::truncate(Text &t, int n) {
  int walked;
  const std::size_t i = seek(t, n, walked);
  if (i < t.size) {
    t.size = std::uint32_t(i);
  }
}

void FlexCells::release(Text &t) {
  // The minimum keeps the unsigned count from wrapping below 0.
  live_ -= std::min<std::size_t>(live_, t.cap);
  garbage_ += t.cap;
  t = Text{};
}

void FlexCells::clear() {
  for (Block &b : blocks_) {
    // Blocks of another size, made for a single long row, are freed: allocate counts on spares of
    // kBlock bytes.
    if (b.size == kBlock) {
      spares_.push_back(std::move(b));
    }
  }
  blocks_.clear();
  start_ = tail_ = end_ = nullptr;
  live_ = garbage_ = 0;
}

void FlexCells::adopt(FlexCells &other) {
  // Moving a Block moves its pointer and not the bytes, so existing handles stay right. This store
  // goes on filling its own current block, even if that is no longer the last in blocks_.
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
  // Without a tail the other store cannot write into a block it has handed over; its next text
  // starts in a block of its own.
  other.start_ = other.tail_ = other.end_ = nullptr;
  other.live_ = other.garbage_ = 0;
}

void FlexCells::compact(const std::vector<Text *> &rows) {
  std::vector<Block> old;
  old.swap(blocks_); // freed once every text is copied
  start_ = tail_ = end_ = nullptr;
  live_ = garbage_ = 0;
  for (Text *t : rows) {
    // An empty row can still name room in an old block, so its handle is reset instead of being
    // left to dangle.
    if (t->size == 0) {
      *t = Text{};
      continue;
    }
    const std::size_t bytes = even(bytesOf(*t));
    unsigned char *p = allocate(bytes);
    std::memcpy(p, t->data, bytesOf(*t));
    t->data = p;
    t->cap = std::uint32_t(bytes);
  }
}
