/*
 * Moves library rows between recordsets, scans, grid files and the grids, and sets the grids'
 * columns and headers. Row 0 is always the header, so record 0 lands in row 1, and the columns
 * follow the field order of the tables. The fill functions empty the grid first and apply the
 * layout afterwards, because emptying it takes the headers away; the browse grid is laid out first
 * and then given its rows. Records are written in batches where possible, and the recordset is
 * left past the last record written.
 */
#include "library/LibraryGrids.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryScan.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/FlexRows.h"
#include "platform/system/ProgramFolder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace LibraryGrids {

namespace {

constexpr int kHeaderHeight = 270; // twips
// The array's length also gives the layout its number of columns. The width of 0 hides column 0,
// which holds the file.
constexpr std::array<int, kMusicColumns> kMusicWidths = {0,    8000, 1200, 2000, 1200,
                                                         2000, 3000, 2000, 1000, 1000};
constexpr std::array<int, kMovieColumns> kMovieWidths = {0,    8000, 2000, 2000,
                                                         2000, 1600, 1600, 6000};

// The texts cover columns 1 to N - 2, so ten music columns take eight. A list that is too short
// leaves the remaining headers empty, since value() gives an empty string past the end.
template <std::size_t N>
void applyLayout(FlexGrid &grid, const std::array<int, N> &widths, const QStringList &texts) {
  grid.setRowHeight(0, kHeaderHeight);
  grid.setAllowUserResizing(FlexGrid::flexResizeColumns);
  grid.setCols(int(N));
  for (int c = 0; c < int(N); ++c) {
    grid.setColAlignment(c, FlexGrid::flexAlignLeftTop);
  }
  grid.setTextMatrix(0, 0, QStringLiteral("Dir"));
  for (int c = 1; c + 1 < int(N); ++c) {
    grid.setTextMatrix(0, c, texts.value(c - 1));
  }
  grid.setTextMatrix(0, int(N) - 1, QStringLiteral("Id"));
  for (int c = 0; c < int(N); ++c) {
    grid.setColWidth(c, widths[std::size_t(c)]);
  }
}

// Adds the header row: 1000 records need 1001 rows. INT_MAX records are refused because the extra
// row would overflow int.
int gridRows(qint64 records) {
  if (records >= INT_MAX) {
    throw Db::Error(Db::errOverflow, QStringLiteral("Overflow"));
  }
  return int(records) + 1;
}

// The texts of fields 0 to fields - 1 of a stored record, read through cells; null and
// empty values give empty texts.
void recordTexts(const Db::Recordset &rs, qint64 position, int fields, QByteArrayView *texts,
                 std::vector<Db::RowStore::Cell> &cells) {
  // The views in texts own no bytes, so they have to be used before cells is filled with another
  // record.
  rs.recordAt(position, cells);
  for (int c = 0; c < fields; ++c) {
    const Db::RowStore::Cell &cell = cells[std::size_t(c)];
    texts[c] = cell.null ? QByteArrayView() : cell.view();
  }
}

// Writes the records from the current one on into rows 1, 2 …, fields 0 to
// fields - 1; null and empty values leave their cells empty.
void writeRecords(FlexGrid &grid, Db::Recordset &rs, int fields) {
  if (grid.Cols() < fields) {
    grid.setCols(fields);
  }
  if (rs.FieldCount() >= fields) {
    // Every record has the fields: written in one batch.
    const qint64 start = rs.AbsolutePosition();
    // Limited by both the records left and the rows below the header: with 100 records, the
    // current one at position 40 and 101 rows, 60 are written.
    const int count = int(std::min<qint64>(rs.RecordCount() - start, grid.Rows() - 1));
    if (count > 0) {
      std::vector<Db::RowStore::Cell> cells;
      grid.setRowsUtf8(1, count, fields, [&](int i, QByteArrayView *texts) {
        recordTexts(rs, start + i, fields, texts, cells);
      });
      // The batch reads by position and does not move the recordset, so it is moved here to where
      // the record loop below would leave it.
      rs.Move(count);
    }
    return;
  }
  // With fewer fields than columns, reading the first missing field raises the error. The row is
  // then written with the fields before it, and the error goes on to the caller.
  std::vector<QByteArrayView> texts;
  texts.resize(std::size_t(fields));
  for (int r = 1; !rs.Eof() && r < grid.Rows(); ++r, rs.MoveNext()) {
    int c = 0;
    try {
      for (; c < fields; ++c) {
        const Db::Field f = rs.Fields(c);
        texts[std::size_t(c)] = f.IsNull() ? QByteArrayView() : f.Utf8();
      }
    } catch (const Db::Error &) {
      // The fields read before the failure are written, as cell by cell.
      grid.setRowUtf8(r, texts.data(), c);
      throw;
    }
    grid.setRowUtf8(r, texts.data(), fields);
  }
}

// Empties the grid and writes the records from the current one on; with rows decoded
// from exactly those records, the grid takes them instead.
void fill(FlexGrid &grid, Db::Recordset &rs, int fields, FlexRows *decoded = nullptr) {
  const qint64 count = rs.RecordCount();
  grid.Clear();
  grid.setRows(1);
  if (count > 0) {
    grid.setRows(gridRows(count));
    const qint64 left = count - rs.AbsolutePosition();
    // Decoded rows carry no record positions, so their count is the check that they match the
    // records left. If it differs, or the grid does not take them, the records are written from
    // the recordset, which has not moved yet.
    if (decoded && qint64(decoded->size()) == left && left <= grid.Rows() - 1) {
      if (grid.Cols() < fields) {
        grid.setCols(fields);
      }
      std::vector<int> targets(decoded->size());
      std::vector<std::size_t> items(decoded->size());
      for (std::size_t i = 0; i < targets.size(); ++i) {
        // Item 0 goes to row 1, item 1 to row 2 and so on, below the header.
        targets[i] = int(i) + 1;
        items[i] = i;
      }
      if (grid.takeRows(targets, *decoded, items)) {
        rs.Move(left);
        return;
      }
    }
    writeRecords(grid, rs, fields);
  }
}

} // namespace

void applyMusicLayout(FlexGrid &grid, const QStringList &columnTexts) {
  applyLayout(grid, kMusicWidths, columnTexts);
}

void applyMovieLayout(FlexGrid &grid, const QStringList &columnTexts) {
  applyLayout(grid, kMovieWidths, columnTexts);
}

// Empties the grid as well, so it has to come before the values are written. They go in column 1,
// since column 0 has no width.
void applyBrowseLayout(FlexGrid &grid, const QString &header) {
  grid.Clear();
  grid.setRows(1);
  grid.setCols(2);
  grid.setRowHeight(0, kHeaderHeight);
  grid.setColWidth(0, 0);
  grid.setColWidth(1, 10000);
  grid.setColAlignment(1, FlexGrid::flexAlignLeftTop);
  grid.setTextMatrix(0, 1, header);
}

void fillMusicGrid(FlexGrid &grid, Db::Recordset &rs, const QStringList &columnTexts) {
  // The layout comes second because fill clears the header texts.
  fill(grid, rs, kMusicColumns);
  applyMusicLayout(grid, columnTexts);
}

void fillMusicGrid(FlexGrid &grid, Db::Recordset &rs, FlexRows &decoded,
                   const QStringList &columnTexts) {
  fill(grid, rs, kMusicColumns, &decoded);
  applyMusicLayout(grid, columnTexts);
}

// Decodes the records from the current one on without moving the recordset, so that fillMusicGrid
// can later match the rows with the same records. With too few fields it returns false and adds
// nothing to rows.
bool decodeMusicRows(const Db::Recordset &rs, FlexRows &rows) {
  if (rs.FieldCount() < kMusicColumns) {
    return false;
  }
  const qint64 start = rs.AbsolutePosition();
  const qint64 count = rs.RecordCount() - start;
  QByteArrayView texts[kMusicColumns];
  std::vector<Db::RowStore::Cell> cells;
  for (qint64 i = 0; i < count; ++i) {
    recordTexts(rs, start + i, kMusicColumns, texts, cells);
    rows.append(texts, kMusicColumns, FlexRows::Encoding::Utf8);
  }
  return true;
}

void fillMovieGrid(FlexGrid &grid, Db::Recordset &rs, const QStringList &columnTexts) {
  fill(grid, rs, kMovieColumns);
  applyMovieLayout(grid, columnTexts);
}

void fillScannedGrid(FlexGrid &grid, const LibraryScan &scan, const QStringList &columnTexts) {
  const bool music = scan.table() == LibraryStatements::Table::Music;
  const int columns = music ? kMusicColumns : kMovieColumns;
  grid.Clear();
  grid.setRows(1);
  grid.setCols(columns);
  const qint64 count = qint64(scan.rows().size());
  if (count > 0) {
    grid.setRows(gridRows(count));
    for (int r = 1; r < grid.Rows(); ++r) {
      // The scan has no header, so its row 0 goes to grid row 1.
      const QStringList &row = scan.rows()[std::size_t(r - 1)];
      for (int c = 0; c < row.size(); ++c) {
        // Clear has left the cells empty, so empty texts need no write.
        if (!row[c].isEmpty()) {
          grid.setTextMatrix(r, c, row[c]);
        }
      }
      // The last column is numbered by place in the scan, from 0: grid row 1 gets 0 and row 3 gets
      // 2.
      grid.setTextMatrix(r, columns - 1, QString::number(r - 1));
    }
  }
  if (music) {
    applyMusicLayout(grid, columnTexts);
  } else {
    applyMovieLayout(grid, columnTexts);
  }
}

void fillBrowseGrid(FlexGrid &grid, Db::Recordset &Rs_Musica, const QString &header) {
  applyBrowseLayout(grid, header);
  if (Rs_Musica.RecordCount() == 0) {
    return;
  }
  // One row per value, in column 1, all in one batch (the statement reads one field).
  const qint64 count = Rs_Musica.RecordCount();
  const int first = grid.Rows();
  // The layout has left one row, so first is 1. Three values give gridRows(3), which is four rows:
  // the header and rows 1 to 3.
  grid.setRows(gridRows(first + count - 1));
  std::vector<Db::RowStore::Cell> cells;
  // The index i counts records from the start of the recordset, whatever its current position.
  // texts[0] is not set, as column 0 has no value to show.
  grid.setRowsUtf8(first, int(count), 2, [&](int i, QByteArrayView *texts) {
    Rs_Musica.recordAt(i, cells);
    texts[1] = cells[0].null ? QByteArrayView() : cells[0].view();
  });
  // recordAt does not move the recordset, so it is put past the last record, as after reading it
  // through.
  Rs_Musica.MoveFirst();
  Rs_Musica.Move(count);
}

bool loadFavourites(FlexGrid &list, Db::Recordset &Rs_Musica, Db::Connection &cn) {
  LibraryStatements::openFavourites(Rs_Musica, cn);
  const qint64 count = Rs_Musica.RecordCount();
  // Returns before the list is touched, so a library without favourites leaves the present songs
  // in place.
  if (count == 0) {
    return false;
  }
  // Cutting the list to its header first removes the old songs but keeps the column texts, which
  // this function does not write again.
  list.setRows(1);
  list.setRows(gridRows(count));
  writeRecords(list, Rs_Musica, kMusicColumns);
  return true;
}

QString nowPlayingFile() {
  return ProgramFolder::file(QStringLiteral("Library/Standard.ini"));
}

namespace {

// Both restoreNowPlaying overloads load through these settings, so a file read ahead and one read
// on the spot are treated alike. The object refers to the list, which must outlive it.
clsFlexSettings nowPlayingSettings(FlexGrid &list) {
  clsFlexSettings file;
  file.setFlexGrid(&list);
  file.setKeepDamaged(true);
  return file;
}

} // namespace

void restoreNowPlaying(FlexGrid &list, bool keepList, const QStringList &musicColumnTexts) {
  // When the list is not kept, the file is not read and the grid just gets its columns and
  // headers.
  if (keepList) {
    nowPlayingSettings(list).LoadSettings(nowPlayingFile(), true, true, true, true);
  }
  applyMusicLayout(list, musicColumnTexts);
}

void restoreNowPlaying(FlexGrid &list, GridFileRead &read, const QStringList &musicColumnTexts) {
  nowPlayingSettings(list).LoadSettings(read, true, true, true, true);
  applyMusicLayout(list, musicColumnTexts);
}

QString topicPrefix() {
  // Nine spaces stand before a playlist's name in its caption. playlistFileName takes off exactly
  // these, so both directions must use this function.
  return QString(9, u' ');
}

QString playlistFileName(const QString &caption) {
  const QString prefix = topicPrefix();
  // The caption of nine spaces and "Rock" gives "Rock.ini"; a caption without the prefix is used
  // whole.
  return (caption.startsWith(prefix) ? caption.mid(prefix.size()) : caption) +
         QStringLiteral(".ini");
}

QString playlistCaption(const QString &fileName) {
  const QString ext = QStringLiteral(".ini");
  return topicPrefix() + (fileName.endsWith(ext) ? fileName.chopped(ext.size()) : fileName);
}

QString playlistPath(const QString &caption) {
  return ProgramFolder::file(QStringLiteral("Library/Playlist/") + playlistFileName(caption));
}

bool savePlaylist(FlexGrid &grid, const QString &caption) {
  clsFlexSettings file;
  file.setFlexGrid(&grid);
  return file.SaveSettings(playlistPath(caption), true, true, true, true);
}

// Gives the current row a rating, in the database as well for the music and movie grids. A
// playlist row, or a row without an ID, changes in the grid alone. False means that no entry is
// current, and nothing has changed.
bool storeRating(FlexGrid &grid, RatedGrid kind, const QString &rating, Db::Connection &cn,
                 Db::Recordset &rs) {
  const int row = grid.Row();
  if (grid.Rows() < 2 || row < 1 || row >= grid.Rows()) {
    return false;
  }
  const bool movies = kind == RatedGrid::Movies;
  const int ratingCol = movies ? 6 : 8;
  if (kind != RatedGrid::Playlist) {
    const QString id = grid.TextMatrix(row, movies ? 7 : 9);
    if (!id.isEmpty()) {
      // The database comes before the cell, so if the update raises an error the grid still shows
      // the old rating.
      LibraryStatements::updateRating(
          cn, movies ? LibraryStatements::Table::Movies : LibraryStatements::Table::Music, rating,
          id);
      // An open recordset still holds the old rating until it runs its statement again.
      if (rs.State() == Db::adStateOpen) {
        rs.Requery();
      }
    }
  }
  grid.setTextMatrix(row, ratingCol, rating);
  return true;
}

} // namespace LibraryGrids
