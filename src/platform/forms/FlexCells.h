#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The texts of the grid's rows. Each row's cells are packed into one run: for each
// stored cell a length followed by its characters; cells after the last stored one
// read as empty. A row whose characters all lie below U+0100 keeps one byte per
// character (Latin-1), any other row two (UTF-16); a row turns to two bytes when such
// a character is written into it. The runs live in large blocks rather than one heap
// string per row, and a run that grows while it is the newest one grows in place, so
// a fill row by row copies each text once and a 100,000-row grid stays small.
class FlexCells {
public:
  struct Text {
    unsigned char *data = nullptr;
    std::uint32_t size = 0;     // in characters and length units of the row's width
    std::uint32_t cap : 31 = 0; // in bytes
    std::uint32_t wide : 1 = 0; // two bytes per unit
  };

  // How a row's texts are decoded from bytes: into Latin-1, one byte per character,
  // or -1 when a character lies above U+00FF; and into UTF-16. Each writes at most
  // one unit per byte and returns the units written.
  struct Decoder {
    qsizetype (*latin1)(char *to, QByteArrayView bytes);
    qsizetype (*utf16)(char16_t *to, QByteArrayView bytes);
  };
  static const Decoder utf8;
  static const Decoder windows1252;

  FlexCells() = default;
  FlexCells(const FlexCells &) = delete;
  FlexCells &operator=(const FlexCells &) = delete;

  // Number of cells stored in the row.
  static int count(const Text &t);
  // The text of cell c (Latin-1 or UTF-16), or an empty view when it is not stored.
  static QAnyStringView cell(const Text &t, int c);
  // Calls f with a cell's text as its row keeps it, a QLatin1StringView or a
  // QStringView, and returns what f returns.
  template <class F> static auto visit(QAnyStringView text, F &&f);
  // Sets cell c, storing empty cells before it when needed.
  void set(Text &t, int c, QStringView text);
  // Replaces the row's cells with the n texts, cell i decoded from texts[i]; one copy
  // for the whole row.
  void setRow(Text &t, const QByteArrayView *texts, int n, const Decoder &decode);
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
  static constexpr std::size_t kBlock = 512 * 1024; // bytes
  unsigned char *allocate(std::size_t bytes);
  void reserve(Text &t, std::size_t bytes);
  template <class Unit> void setIn(Text &t, int c, QStringView text);
  template <class Unit>
  bool decodeRow(Text &t, const QByteArrayView *texts, int n, const Decoder &decode);
  void widen(Text &t);

  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size;
  };
  std::vector<Block> blocks_;
  std::vector<Block> spares_;      // of kBlock bytes
  unsigned char *start_ = nullptr; // of the current block
  unsigned char *tail_ = nullptr;
  unsigned char *end_ = nullptr;
  std::size_t live_ = 0;    // bytes
  std::size_t garbage_ = 0; // bytes
};

template <class F> auto FlexCells::visit(QAnyStringView text, F &&f) {
  // A cell is kept in Latin-1, a byte a character, or in UTF-16; never in UTF-8.
  if (text.size_bytes() == text.size()) {
    return f(QLatin1StringView(static_cast<const char *>(text.data()), text.size()));
  }
  return f(QStringView(static_cast<const QChar *>(text.data()), text.size()));
}
