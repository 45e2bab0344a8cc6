#pragma once

#include "core/clsINI.h"
#include "platform/forms/FlexRows.h"
#include "platform/system/FileTimes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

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
} // namespace GridFileData

// A grid file read and parsed, its data rows decoded: what a load puts into a grid.
// It may be made on any thread: it touches no grid and shows nothing.
struct GridFileRead {
  explicit GridFileRead(const QString &file);
  GridFileRead(const GridFileRead &) = delete;
  GridFileRead &operator=(const GridFileRead &) = delete;
  // Whether the file is still as it was read.
  bool current() const { return FileTimes::stampOf(file) == stamp; }

  QString file;
  std::optional<FileTimes::Stamp> stamp; // before the read
  std::unique_ptr<clsINI> ini;
  clsINI::RawItems items; // the data rows, left out of ini
  FlexRows rows;          // rows.cells(i) cells decoded from items.items[i]
  QStringList messages;   // the boxes the read would have shown
  bool read = false;      // the file was there and read
};
