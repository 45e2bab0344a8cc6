#pragma once

#include "platform/forms/FlexCells.h"

#include <QByteArrayView>

#include <cstddef>
#include <vector>

class FlexGrid;

// Rows of cell texts decoded ahead of a grid, on any thread, into a store of their own:
// a grid takes them whole (FlexGrid::takeRows), without copying a text.
class FlexRows {
public:
  enum class Encoding { Utf8, Windows1252 };

  FlexRows() = default;
  FlexRows(const FlexRows &) = delete;
  FlexRows &operator=(const FlexRows &) = delete;

  // Appends a row of n cells, cell i decoded from texts[i].
  void append(const QByteArrayView *texts, int n, Encoding encoding);
  std::size_t size() const { return texts_.size(); }
  // The number of cells row i was given.
  int cells(std::size_t i) const { return counts_[i]; }

private:
  friend class FlexGrid;
  FlexCells store_;
  std::vector<FlexCells::Text> texts_;
  std::vector<int> counts_;
};
