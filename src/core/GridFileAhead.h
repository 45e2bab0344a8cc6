#pragma once

#include "core/clsINI.h"
#include "platform/forms/FlexCells.h"
#include "platform/system/FileTimes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class FlexGrid;

// The data rows of a grid file: the items "row:<number>" of its [Data] section, one
// TAB-separated line of cell texts each, kept as the file's bytes.
namespace GridFileData {

// The row number of a data key: the key is "row:" and the number as
// QString::number writes it, in any case; -1 for any other key.
qint64 dataRow(QByteArrayView key);
// Asks a read for the data rows, left out of its document.
void wantDataRows(clsINI::RawItems &rows);
// The TAB-separated items of a text, as QString::split gives them, added to items.
void splitAtTabs(QByteArrayView text, std::vector<QByteArrayView> &items);
// Sets cells 0 to n - 1 of a row to the texts of a row line (UTF-8 with utf8, else
// Windows-1252), as n calls of set would.
void setRowCells(FlexCells &store, FlexCells::Text &row, const QByteArrayView *texts, int n,
                 bool utf8);

} // namespace GridFileData

// The data rows of a grid file decoded ahead: for each row item read, all its cells
// as the load writes them, and how many there are.
struct GridFileRows {
  FlexCells store;
  std::vector<FlexCells::Text> texts;
  std::vector<quint32> cells;
  // Gives row rows[i] of the grid the cells of item items[i]; the room of the items
  // not given goes back.
  void adoptInto(::FlexGrid &grid, const std::vector<int> &rows,
                 const std::vector<std::size_t> &items);
};

// A grid file read and parsed ahead of its load. It is made on any thread: it touches
// no grid and shows nothing. A load of the same file takes it in place of reading the
// file, while the file is still as it was read.
class GridFileAhead {
public:
  explicit GridFileAhead(const QString &file);
  GridFileAhead(const GridFileAhead &) = delete;
  GridFileAhead &operator=(const GridFileAhead &) = delete;
  const QString &file() const { return file_; }

private:
  friend class clsFlexSettings;
  QString file_;
  std::optional<FileTimes::Stamp> stamp_; // before the read
  std::unique_ptr<clsINI> ini_;
  clsINI::RawItems items_;
  std::unique_ptr<GridFileRows> rows_; // of items_
  QStringList messages_;               // the boxes the read would have shown
  bool read_ = false;
};
