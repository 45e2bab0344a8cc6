#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <vector>

namespace Db {

// The rows of a result, packed: each row is one run of bytes holding, per cell, a
// length (7 bits per byte, with a null flag) followed by its UTF-8 text. Runs live in
// large blocks, so a result costs little more than its text.
class RowStore {
public:
  struct Cell {
    const char *data = nullptr;
    std::uint32_t size = 0;
    bool null = true;
    QByteArrayView view() const { return QByteArrayView(data, size); }
  };

  RowStore() = default;
  RowStore(const RowStore &) = delete;
  RowStore &operator=(const RowStore &) = delete;
  RowStore(RowStore &&) noexcept = default;
  RowStore &operator=(RowStore &&) noexcept = default;

  // Appends a row of cells (their texts are copied).
  void append(const std::vector<Cell> &cells);
  // Takes over another store's rows, after these.
  void append(RowStore &&other);
  // Frees the room the store no longer needs.
  void finish();
  void clear();

  std::int64_t rows() const { return std::int64_t(rows_.size()); }
  // Decodes the cells of row r into out.
  void row(std::int64_t r, std::vector<Cell> &out) const;
  // Cell c of row r (a null cell when the row has fewer cells).
  Cell cell(std::int64_t r, int c) const;
  // Puts the rows in a new order: row i becomes the row that was order[i]; order
  // holds every row number once.
  void reorder(const std::vector<std::uint32_t> &order);

private:
  static constexpr std::size_t kBlock = 1 << 20;
  unsigned char *allocate(std::size_t n);

  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  unsigned char *tail_ = nullptr;
  std::size_t room_ = 0;
  std::vector<const unsigned char *> rows_;
};

} // namespace Db
