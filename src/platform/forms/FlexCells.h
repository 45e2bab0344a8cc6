#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The texts of the grid's rows. Each row's cells are packed into one run of
// characters: for each stored cell a length (one unit below 0x8000, else two units)
// followed by its characters; cells after the last stored one read as empty. The
// runs live in large blocks rather than one heap string per row, and a run that
// grows while it is the newest one grows in place, so a fill row by row copies each
// text once and a 100,000-row grid stays small.
class FlexCells {
public:
  struct Text {
    char16_t *data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t cap = 0;
  };

  FlexCells() = default;
  FlexCells(const FlexCells &) = delete;
  FlexCells &operator=(const FlexCells &) = delete;

  // Number of cells stored in the row.
  static int count(const Text &t);
  // The text of cell c, or an empty view when it is not stored.
  static QStringView cell(const Text &t, int c);
  // Sets cell c, storing empty cells before it when needed.
  void set(Text &t, int c, QStringView text);
  // Decodes bytes into to, which has room for one unit per byte; returns the units
  // written.
  using Decoder = qsizetype (*)(char16_t *to, QByteArrayView bytes);
  // Replaces the row's cells with the n texts, cell i decoded from texts[i]; one copy
  // for the whole row.
  void setRow(Text &t, const QByteArrayView *texts, int n, Decoder decode);
  // Sets cells 0 to n - 1 to the n texts as setRow decodes them; the cells from n on
  // stay.
  void setCells(Text &t, const QByteArrayView *texts, int n, Decoder decode);
  // Keeps the first n cells.
  static void truncate(Text &t, int n);
  // Gives a row's room back (the row becomes empty).
  void release(Text &t);
  // Drops every text; every row must be emptied by the caller. The room stays, as
  // spare blocks that the texts written next take before any new one.
  void clear();
  // Gives the spare blocks back to the system.
  void dropSpares() { spares_.clear(); }
  // Takes over another store's blocks: texts written there stay where they are and
  // their room now counts here. The other store is left empty.
  void adopt(FlexCells &other);
  bool hasSpares() const { return !spares_.empty(); }
  // True when so much room was given back that the texts should be packed anew.
  bool wantsCompaction() const { return garbage_ > kBlock && garbage_ > live_; }
  // Packs the given rows' texts into new blocks (every row of the grid must be given).
  void compact(const std::vector<Text *> &rows);

private:
  static constexpr std::size_t kBlock = 256 * 1024; // characters
  char16_t *allocate(std::size_t n);
  void reserve(Text &t, std::size_t n);

  struct Block {
    std::unique_ptr<char16_t[]> chars;
    std::size_t size;
  };
  std::vector<Block> blocks_;
  std::vector<Block> spares_; // of kBlock characters
  char16_t *start_ = nullptr; // of the current block
  char16_t *tail_ = nullptr;
  char16_t *end_ = nullptr;
  std::size_t live_ = 0;
  std::size_t garbage_ = 0;
};
