#pragma once

#include "library/LibraryStatements.h"

#include <QString>
#include <QStringList>

#include <vector>

class FlexGrid;
class FlexRows;
class LibraryScan;
struct GridFileRead;

// The library's grids: their layouts, their fills from the library recordsets, the
// now-playing list and playlist files, and the storing of a rating. The main window's
// operations of the same purpose call these with its grids, recordsets and language
// texts. Fills throw Db::Error; the grid then keeps the rows written so far.
namespace LibraryGrids {

inline constexpr int kMusicColumns = 10; // path, title … rating, id
inline constexpr int kMovieColumns = 8;

// The music layout on any grid of library rows: header texts "Dir", the language's
// column texts 1 to 8 (columnTexts) and "Id", widths, alignment, header height and
// column resizing. The rows and their texts stay.
void applyMusicLayout(FlexGrid &grid, const QStringList &columnTexts);
// The movie layout: "Dir", the language's movie column texts 1 to 6, "Id".
void applyMovieLayout(FlexGrid &grid, const QStringList &columnTexts);
// A browse grid emptied to its header row: a hidden column 0 and the header text in
// column 1.
void applyBrowseLayout(FlexGrid &grid, const QString &header);

// Empties the grid and fills it with the records from the current one to the end,
// field i into column i (a null or empty value leaves the cell empty), then applies
// the music (movie) layout.
void fillMusicGrid(FlexGrid &grid, Db::Recordset &rs, const QStringList &columnTexts);
void fillMovieGrid(FlexGrid &grid, Db::Recordset &rs, const QStringList &columnTexts);
// The same from the music rows decoded before from those records (decodeMusicRows).
void fillMusicGrid(FlexGrid &grid, Db::Recordset &rs, FlexRows &decoded,
                   const QStringList &columnTexts);
// The music grid's rows as fillMusicGrid writes them, from the records from the
// current one to the end (the recordset does not move), on any thread; false when the
// records lack the music fields.
bool decodeMusicRows(const Db::Recordset &rs, FlexRows &rows);

// Empties the grid and fills it with the rows of a stored scan in walk order, then
// applies the layout of the scan's table.
void fillScannedGrid(FlexGrid &grid, const LibraryScan &scan, const QStringList &columnTexts);

// Lays a browse grid out and adds one row per record of Rs_Musica, opened with the
// list's distinct statement (LibraryStatements::openDistinct).
void fillBrowseGrid(FlexGrid &grid, Db::Recordset &Rs_Musica, const QString &header);

// Reopens Rs_Musica with the favourites and puts them in place of the list's data
// rows (header row and layout unchanged). False, and the list untouched, when there
// is no favourite.
bool loadFavourites(FlexGrid &list, Db::Recordset &Rs_Musica, Db::Connection &cn);

// Library/Standard.ini, the now-playing list kept between runs.
QString nowPlayingFile();
// The now-playing list at start: read from its file when the list is kept between
// runs (a missing file reads nothing), then given the music layout.
void restoreNowPlaying(FlexGrid &list, bool keepList, const QStringList &musicColumnTexts);
// The same from a read of the kept file made before (read anew when the file changed).
void restoreNowPlaying(FlexGrid &list, GridFileRead &read, const QStringList &musicColumnTexts);

// Nine blanks: what every sidebar topic caption starts with.
QString topicPrefix();
// A playlist's file name from its sidebar caption: the caption less one leading
// prefix, followed by ".ini"; and back: the prefix and the name less its final ".ini".
QString playlistFileName(const QString &caption);
QString playlistCaption(const QString &fileName);
// Library/Playlist/<file name> of a caption.
QString playlistPath(const QString &caption);
// Writes a grid file (all four parts) for the playlist; false when it could not be
// written (the old file then stays).
bool savePlaylist(FlexGrid &grid, const QString &caption);

// Stores a rating for the current row of a grid on show: for the music and movie
// grids in the library row of the row's id (when the row has one) and then requeries
// the recordset; in every case in the row's rating cell. False, with nothing
// changed, when the grid has no data row. A failed store throws Db::Error and
// leaves the cell as it was.
enum class RatedGrid { Music, Movies, Playlist };
bool storeRating(FlexGrid &grid, RatedGrid kind, const QString &rating, Db::Connection &cn,
                 Db::Recordset &rs);

} // namespace LibraryGrids
