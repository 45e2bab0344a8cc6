/*
 * Packs result rows into large byte blocks and decodes them on demand. Appending measures the row,
 * reserves exactly that many bytes and writes a cell count, then a header and text per cell. One
 * pointer per row gives the order, so sorting and merging move pointers, not text. Decoded cells
 * point into the blocks and hold only while those blocks live.
 */
#include "platform/db/RowStore.h"

#include <cstring>

namespace Db {

namespace {

std::size_t varintSize(std::uint64_t v) {
  std::size_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

// Writes the low seven bits first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02.
unsigned char *putVarint(unsigned char *p, std::uint64_t v) {
  while (v >= 0x80) {
    *p++ = static_cast<unsigned char>(v | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<unsigned char>(v);
  return p;
}

const unsigned char *getVarint(const unsigned char *p, std::uint64_t &v) {
  v = 0;
  int shift = 0;
  while (*p & 0x80) {
    v |= std::uint64_t(*p++ & 0x7F) << shift;
    shift += 7;
  }
  v |= std::uint64_t(*p++) << shift;
  return p;
}

} // namespace

unsigned char *RowStore::allocate(std::size_t n) {
  if (n > room_) {
    // A large row gets a block of its own; the current block stays in use.
    const bool own = n > kBlock / 4;
    auto &block = blocks_.emplace_back(new unsigned char[own ? n : kBlock]);
    if (own) {
      return block.get();
    }
    // The room left in the old block, less than 256 KiB here, is given up; its rows stay where
    // they are.
    tail_ = block.get();
    room_ = kBlock;
  }
  unsigned char *p = tail_;
  tail_ += n;
  room_ -= n;
  return p;
}

void RowStore::append(const std::vector<Cell> &cells) {
  std::size_t n = varintSize(cells.size());
  for (const Cell &c : cells) {
    // Has to match the writes below byte for byte, since they do not check the room again. The low
    // bit carries null: "abc" gets header 6, a null without text 1.
    n += varintSize((std::uint64_t(c.size) << 1) | (c.null ? 1 : 0)) + c.size;
  }
  unsigned char *p = allocate(n);
  rows_.push_back(p);
  p = putVarint(p, cells.size());
  for (const Cell &c : cells) {
    p = putVarint(p, (std::uint64_t(c.size) << 1) | (c.null ? 1 : 0));
    if (c.size) {
      std::memcpy(p, c.data, c.size);
      p += c.size;
    }
  }
}

void RowStore::append(RowStore &&other) {
  for (auto &b : other.blocks_) {
    // Moving the owner leaves the bytes in place, so the row pointers copied below stay valid.
    blocks_.push_back(std::move(b));
  }
  rows_.insert(rows_.end(), other.rows_.begin(), other.rows_.end());
  other.blocks_.clear();
  // Also drops other's tail, which may point into a block this store now owns.
  other.clear();
}

void RowStore::finish() {
  rows_.shrink_to_fit();
}

void RowStore::clear() {
  rows_ = {};
  blocks_.clear();
  tail_ = nullptr;
  room_ = 0;
}

void RowStore::row(std::int64_t r, std::vector<Cell> &out) const {
  const unsigned char *p = rows_[std::size_t(r)];
  // Rows are mostly read in turn, but after a sort they lie scattered: ask for a
  // later row's first bytes now so that it is in the cache when its turn comes.
  constexpr std::size_t kAhead = 4;
  if (std::size_t(r) + kAhead < rows_.size()) {
    const unsigned char *next = rows_[std::size_t(r) + kAhead];
    for (int line = 0; line < 4; ++line) {
      __builtin_prefetch(next + 64 * line);
    }
  }
  std::uint64_t count = 0;
  p = getVarint(p, count);
  out.resize(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t v = 0;
    p = getVarint(p, v);
    Cell &c = out[i];
    c.null = v & 1;
    c.size = std::uint32_t(v >> 1);
    c.data = reinterpret_cast<const char *>(p);
    p += c.size;
  }
}

RowStore::Cell RowStore::cell(std::int64_t r, int c) const {
  const unsigned char *p = rows_[std::size_t(r)];
  std::uint64_t count = 0;
  p = getVarint(p, count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t v = 0;
    p = getVarint(p, v);
    const std::uint32_t size = std::uint32_t(v >> 1);
    if (i == std::uint64_t(c)) {
      return Cell{reinterpret_cast<const char *>(p), size, bool(v & 1)};
    }
    p += size;
  }
  return Cell{};
}

void RowStore::reorder(const std::vector<std::uint32_t> &order) {
  std::vector<const unsigned char *> rows;
  rows.reserve(rows_.size());
  for (std::uint32_t i : order) {
    // With order 2, 0, 1 the old row 2 comes first.
    rows.push_back(rows_[i]);
  }
  rows_ = std::move(rows);
}

} // namespace Db
