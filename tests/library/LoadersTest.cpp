/*
 * Checks how library records get from an open recordset into a FlexGrid, and how ratings and
 * playlists go back out to the database and to files. A fill reads from the recordset's current
 * record on and writes the rows first, then the headers, widths and alignment, so a second fill
 * from the same recordset needs it moved back, queried again or opened anew. The helpers row and
 * column read the grid back, while cli asks the database directly, which shows whether a change
 * reached both or only one of them.
 */
#include "LibraryFixture.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryGrids.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/FlexRows.h"
#include "support/Sqlite3Cli.h"

#include <QFile>

using namespace LibraryGrids;
using LibraryStatements::Browse;

namespace {

// Captions for columns 1 to 8 only: the fill itself puts "Dir" in column 0 and "Id" in column 9,
// which makes ten columns.
const QStringList kMusicTexts = {"Título", "Artista",    "Álbum", "Ano",
                                 "Género", "Comentário", "Pasta", "Classificação"};
// Six captions for columns 1 to 6. The id follows them, so it sits in column 7 here but in column
// 9 of a music grid.
const QStringList kMovieTexts = {"Título", "Ano", "Género", "Comentário", "Pasta", "Nota"};

// Reads every column, zero-width ones included, so comparing a whole row also catches a grid with
// too many or too few columns.
QStringList row(const FlexGrid &g, int r) {
  QStringList cells;
  for (int c = 0; c < g.Cols(); ++c) {
    cells << g.TextMatrix(r, c);
  }
  return cells;
}

// Starts at row 1 to leave out the header: entry k of the result belongs to grid row k + 1.
QStringList column(const FlexGrid &g, int c) {
  QStringList cells;
  for (int r = 1; r < g.Rows(); ++r) {
    cells << g.TextMatrix(r, c);
  }
  return cells;
}

// GoogleTest builds a new fixture object for each test, so rows, widths and headers in the grid do
// not carry over from one test to the next.
class Loaders : public LibraryFixture {
protected:
  FlexGrid grid;
};

// Nine records and the header make ten rows. They stand in the query's order, not by id: id 7
// comes first and id 4 lands in row 5, which the rating tests below count on.
TEST_F(Loaders, MusicFillWritesEveryRecordAndTheLayout) {
  grid.setColWidth(1, 300); // as if the user had narrowed it
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  ASSERT_EQ(grid.Rows(), 10);
  EXPECT_EQ(row(grid, 0), QStringList({"Dir", "Título", "Artista", "Álbum", "Ano", "Género",
                                       "Comentário", "Pasta", "Classificação", "Id"}));
  // The null title stays empty; the other cells of the row are filled.
  EXPECT_EQ(row(grid, 1), QStringList({"/m/h.mp3", "", "Edith", "", "", "", "", "/m/", "0", "7"}));
  // A record without a rating gives an empty cell, not the "0" that row 1 shows.
  EXPECT_EQ(row(grid, 2)[8], "");
  EXPECT_EQ(row(grid, 5), QStringList({"/m/e.mp3", "Don't Stop", "Fleetwood Mac", "Rumours", "1977",
                                       "Rock 'n' Roll", "it's", "/m/", "1", "4"}));
  EXPECT_EQ(column(grid, 9), QStringList({"7", "5", "6", "0", "4", "8", "2", "3", "1"}));
  // Width 0 hides the path column. Column 1 must come out at 8000 although it was set to 300
  // above, so the fill overrides a width already in the grid.
  const int widths[] = {0, 8000, 1200, 2000, 1200, 2000, 3000, 2000, 1000, 1000};
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(grid.ColWidth(c), widths[c]) << c;
    EXPECT_EQ(grid.ColAlignment(c), FlexGrid::flexAlignLeftTop);
  }
  EXPECT_EQ(grid.RowHeight(0), 270);
  EXPECT_EQ(grid.AllowUserResizing(), FlexGrid::flexResizeColumns);
}

// Texts about the length a one-byte row writes in one byte (128 characters): Latin-1,
// accented texts whose UTF-8 is longer than their characters, one wide character; the
// fill and the fill from rows decoded before both give them back.
TEST_F(Loaders, TextsAboutTheOneByteLengthLimitFillTheGridWhole) {
  // Five lengths times four texts give 20 titles. At n = 128 the four are 128 characters in 128
  // UTF-8 bytes, 128 in 256, 64 in 128, and 128 in 130, so the limit is crossed by characters and
  // by bytes at different lengths.
  QStringList titles;
  for (int n = 126; n <= 130; ++n) {
    titles << QString(n, u'a') << QString(n, u'é') << QString(n / 2, u'é')
           << QString::fromUtf8("花") + QString(n - 1, u'a');
  }
  Cnn_Biblioteca.Execute("DELETE FROM Tabela_Musica");
  for (int i = 0; i < titles.size(); ++i) {
    // The index serves as the id and the artist is the next title, wrapping round so that id 19
    // takes title 0. A row's id is then enough to work out its cells, whatever order the query
    // returns.
    LibraryStatements::insertRow(
        Cnn_Biblioteca, LibraryStatements::Table::Music,
        {"/m/" + titles[i], titles[i], titles[(i + 1) % titles.size()], "", "", "", "", "/m/", "0"},
        i);
  }
  LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
  FlexRows decoded;
  ASSERT_TRUE(decodeMusicRows(Rs_Musica, decoded));
  FlexGrid ahead;
  fillMusicGrid(ahead, Rs_Musica, decoded, kMusicTexts);
  // Back to the first record, because the next fill starts wherever the recordset stands.
  Rs_Musica.MoveFirst();
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  ASSERT_EQ(grid.Rows(), titles.size() + 1);
  QStringList filled;
  for (int r = 1; r < grid.Rows(); ++r) {
    EXPECT_EQ(row(ahead, r), row(grid, r)) << r;
    const int id = grid.TextMatrix(r, 9).toInt();
    EXPECT_EQ(grid.TextMatrix(r, 1), titles[id]);
    EXPECT_EQ(grid.TextMatrix(r, 0), "/m/" + titles[id]);
    EXPECT_EQ(grid.TextMatrix(r, 2), titles[(id + 1) % titles.size()]);
  }
}

// A large result goes to the grid in one batch, in one pass on the calling thread:
// every record in its row, and the recordset past its last record after, as row by row.
TEST_F(Loaders, ALargeFillWritesEveryRecordInItsRow) {
  Cnn_Biblioteca.BeginTrans();
  {
    // The inner block destroys the inserter before the commit. The new ids start at 100, clear of
    // the fixture's ids 0 to 8.
    LibraryStatements::RowInserter inserter(Cnn_Biblioteca, LibraryStatements::Table::Music);
    for (int i = 0; i < 9000; ++i) {
      const QString n = QString::number(i);
      inserter.insert(
          {"/big/" + n, "Título " + n, i % 3 ? "Artista" : "", "", "", "", "", "/big/", "0"},
          100 + i);
    }
  }
  Cnn_Biblioteca.CommitTrans();
  LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
  Rs_Musica.MoveNext(); // the fill starts at the current record
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  EXPECT_TRUE(Rs_Musica.Eof());
  // A row per record, written from the current one on: the last row stays empty.
  ASSERT_EQ(grid.Rows(), int(Rs_Musica.RecordCount()) + 1);
  Rs_Musica.MoveFirst();
  Rs_Musica.MoveNext();
  // The 9 + 9000 records give 9010 grid rows, but a fill from the second record writes only rows 1
  // to 9008. The loop therefore stops before the last row, and the recordset advances in step with
  // r.
  for (int r = 1; r + 1 < grid.Rows(); ++r, Rs_Musica.MoveNext()) {
    for (int c = 0; c < 10; ++c) {
      ASSERT_EQ(grid.TextMatrix(r, c), Rs_Musica.Fields(c).Value()) << r << "," << c;
    }
  }
  EXPECT_EQ(row(grid, grid.Rows() - 1).join(""), "");
}

// The first fill leaves nine data rows, so the second one has to remove them, not merely write
// nothing.
TEST_F(Loaders, AnEmptyResultLeavesTheHeaderRow) {
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, "nothing like it");
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(row(grid, 0)[1], "Título");
  EXPECT_EQ(grid.ColWidth(0), 0);
}

// The distinct query returns a single field: field 0 of the first record reaches cell (1, 0), then
// asking for field 1 throws. The header cell is still empty because the layout comes after the
// rows.
TEST_F(Loaders, AFailedFillKeepsTheRowsWrittenAndNoLayout) {
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album);
  try {
    fillMusicGrid(grid, Rs_Musica, kMusicTexts);
    FAIL() << "a one-field result filled the music grid";
  } catch (const Db::Error &e) {
    EXPECT_EQ(e.Number(), Db::adErrItemNotFound);
  }
  EXPECT_EQ(grid.TextMatrix(1, 0), "Arrival");
  EXPECT_EQ(grid.TextMatrix(0, 1), "");
}

TEST_F(Loaders, MovieFillUsesEightColumns) {
  fillMovieGrid(grid, Rs_Filmes, kMovieTexts);
  ASSERT_EQ(grid.Rows(), 5);
  EXPECT_EQ(row(grid, 0),
            QStringList({"Dir", "Título", "Ano", "Género", "Comentário", "Pasta", "Nota", "Id"}));
  EXPECT_EQ(row(grid, 2), QStringList({"/v/2.avi", "Árvore", "2010", "", "", "/v/", "2", "1"}));
  EXPECT_EQ(grid.ColWidth(7), 6000);
}

// A browse grid keeps its values in column 1 and leaves column 0 empty at width 0. Filling the
// same grid a second time must replace the seven artists, not append them.
TEST_F(Loaders, BrowseGridsListEachValueOnceAndReloadTheSame) {
  FlexGrid genres;
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Artist);
  fillBrowseGrid(grid, Rs_Musica, "Artista");
  const QStringList first = column(grid, 1);
  ASSERT_EQ(first.size(), 7);
  EXPECT_EQ(first[0], "  ");
  EXPECT_EQ(column(grid, 0), QStringList(7, ""));
  EXPECT_EQ(grid.TextMatrix(0, 1), "Artista");
  EXPECT_EQ(grid.ColWidth(0), 0);
  EXPECT_EQ(grid.ColWidth(1), 10000);
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Artist);
  fillBrowseGrid(grid, Rs_Musica, "Artista");
  EXPECT_EQ(column(grid, 1), first);
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Genre);
  fillBrowseGrid(genres, Rs_Musica, "Género");
  EXPECT_EQ(column(genres, 1), QStringList({"Chanson", "Pop", "Rock 'n' Roll"}));

  // With no records left the album fill still writes its caption, and the old artist rows must go.
  LibraryStatements::emptyTable(Cnn_Biblioteca, LibraryStatements::Table::Music);
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album);
  fillBrowseGrid(grid, Rs_Musica, "Álbum");
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.TextMatrix(0, 1), "Álbum");
}

// The grid starts with a queued row and a header of its own. Loading swaps the rows for the five
// favourites but leaves the header alone.
TEST_F(Loaders, FavouritesReplaceTheListsRowsOnlyWhenThereAreSome) {
  applyMusicLayout(grid, {"Old header"});
  grid.setRows(4);
  grid.setTextMatrix(3, 1, "queued");
  ASSERT_TRUE(loadFavourites(grid, Rs_Musica, Cnn_Biblioteca));
  EXPECT_EQ(column(grid, 9), QStringList({"0", "2", "4", "6", "8"}));
  EXPECT_EQ(grid.TextMatrix(0, 1), "Old header");

  // With every rating at "0" no record counts as a favourite, so the call returns false and the
  // rows loaded before stay.
  Cnn_Biblioteca.Execute("UPDATE Tabela_Musica SET Classificacao = '0'");
  EXPECT_FALSE(loadFavourites(grid, Rs_Musica, Cnn_Biblioteca));
  EXPECT_EQ(column(grid, 9), QStringList({"0", "2", "4", "6", "8"}));
}

TEST_F(Loaders, ARatingReachesOnlyItsIdsRow) {
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  grid.setRow(5); // id 4, rated "1"
  ASSERT_TRUE(storeRating(grid, RatedGrid::Music, "4", Cnn_Biblioteca, Rs_Musica));
  EXPECT_EQ(grid.TextMatrix(5, 8), "4");
  // Id 8 already had a "4" in the fixture; id 4 is the one just stored.
  EXPECT_EQ(cli("SELECT ID FROM Tabela_Musica WHERE Classificacao = '4' ORDER BY ID"),
            QStringList({"4", "8"}));

  // A row without a library id (dropped on a list) takes the rating in its cell only.
  grid.setTextMatrix(2, 9, "");
  grid.setRow(2);
  ASSERT_TRUE(storeRating(grid, RatedGrid::Music, "3", Cnn_Biblioteca, Rs_Musica));
  EXPECT_EQ(grid.TextMatrix(2, 8), "3");
  // One record was rated "3" beforehand. A second one would mean that the rating of the row
  // without an id had reached the table.
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica WHERE Classificacao = '3'"),
            QStringList({"1"}));

  // The open playlist: the cell only, even with an id.
  FlexGrid playlist;
  fillMusicGrid(playlist, Rs_Musica, kMusicTexts);
  playlist.setRow(1);
  ASSERT_TRUE(storeRating(playlist, RatedGrid::Playlist, "5", Cnn_Biblioteca, Rs_Musica));
  EXPECT_EQ(playlist.TextMatrix(1, 8), "5");
  EXPECT_EQ(cli("SELECT Classificacao FROM Tabela_Musica WHERE ID = 7"), QStringList({"0"}));

  FlexGrid movies;
  fillMovieGrid(movies, Rs_Filmes, kMovieTexts);
  movies.setRow(3);
  ASSERT_TRUE(storeRating(movies, RatedGrid::Movies, "2", Cnn_Biblioteca, Rs_Filmes));
  EXPECT_EQ(movies.TextMatrix(3, 6), "2");
  // Id 1 already had a "2", so the new one is id 2, the movie in row 3.
  EXPECT_EQ(cli("SELECT ID FROM Tabela_Filmes WHERE Classificacao = '2'"), QStringList({"1", "2"}));
}

// An empty result leaves a grid with only its header, so there is no row to rate and the call
// returns false.
TEST_F(Loaders, ARatingWithoutADataRowOrLibraryStoresNothing) {
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, "zzz");
  FlexGrid empty;
  fillMusicGrid(empty, Rs_Musica, kMusicTexts);
  EXPECT_FALSE(storeRating(empty, RatedGrid::Music, "2", Cnn_Biblioteca, Rs_Musica));

  // The store fails: the cell keeps its rating.
  grid.setRow(5);
  Cnn_Biblioteca.Close();
  // The database is written before the cell, so when the store throws, the cell still shows what
  // the library holds.
  EXPECT_THROW(storeRating(grid, RatedGrid::Music, "5", Cnn_Biblioteca, Rs_Musica), Db::Error);
  EXPECT_EQ(grid.TextMatrix(5, 8), "1");
}

// The recordset may belong to a different view than the rated grid. Here it holds the distinct
// albums, and the requery must keep that query and its five records; the album grid has its own
// copy of the texts and does not change.
TEST_F(Loaders, ARatingRequeriesWhateverTheRecordsetHolds) {
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  FlexGrid albums;
  LibraryStatements::openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album);
  fillBrowseGrid(albums, Rs_Musica, "Álbum");
  const QStringList before = column(albums, 1);
  grid.setRow(1);
  ASSERT_TRUE(storeRating(grid, RatedGrid::Music, "2", Cnn_Biblioteca, Rs_Musica));
  EXPECT_TRUE(Rs_Musica.Source().contains("DISTINCT Album"));
  EXPECT_EQ(Rs_Musica.RecordCount(), 5);
  EXPECT_EQ(column(albums, 1), before);
}

struct PlaylistNameCase {
  const char *caption;
  const char *file;
};

// A caption is nine spaces and the name; a file is the name and ".ini". Only the leading nine
// spaces and the last ".ini" may be taken off, so names with spaces inside or in front, or ending
// in ".ini" themselves, survive both ways: "x.ini" becomes "x.ini.ini" and comes back as "x.ini".
TEST(PlaylistNames, CaptionAndFileNameTurnIntoEachOther) {
  const QString prefix(9, ' ');
  const PlaylistNameCase cases[] = {
      {"Rock", "Rock.ini"},
      {"a.b", "a.b.ini"},
      {"My         List", "My         List.ini"},
      {"         twice", "         twice.ini"},
      {"x.ini", "x.ini.ini"},
  };
  for (const PlaylistNameCase &c : cases) {
    const QString caption = prefix + QString::fromUtf8(c.caption);
    EXPECT_EQ(playlistFileName(caption), QString::fromUtf8(c.file)) << c.caption;
    EXPECT_EQ(playlistCaption(QString::fromUtf8(c.file)), caption) << c.file;
  }
}

// The name has a run of spaces inside, which must reach the file name whole while the caption's
// prefix is dropped. Loading the file into a new grid and comparing the ids shows that the rows
// and their order were kept.
TEST_F(Loaders, APlaylistIsSavedUnderItsCaptionsName) {
  fillMusicGrid(grid, Rs_Musica, kMusicTexts);
  const QString caption = topicPrefix() + "My         List";
  ASSERT_TRUE(savePlaylist(grid, caption));
  const QString file = folder.file("Library/Playlist/My         List.ini");
  ASSERT_TRUE(QFile::exists(file));
  FlexGrid back;
  clsFlexSettings reader;
  reader.setFlexGrid(&back);
  ASSERT_TRUE(reader.LoadSettings(file, true, true, true, true));
  EXPECT_EQ(column(back, 9), column(grid, 9));
}

TEST_F(Loaders, TheNowPlayingListComesBackOnlyWhenKept) {
  FlexGrid saved;
  fillMusicGrid(saved, Rs_Musica, {"Old"});
  // Cuts the saved list to the header and two records, so a restored grid can be told from a full
  // fill by its three rows.
  saved.setRows(3);
  clsFlexSettings writer;
  writer.setFlexGrid(&saved);
  ASSERT_TRUE(writer.SaveSettings(nowPlayingFile(), true, true, true, true));

  FlexGrid kept;
  restoreNowPlaying(kept, true, kMusicTexts);
  EXPECT_EQ(kept.Rows(), 3);
  EXPECT_EQ(row(kept, 2), row(saved, 2));
  EXPECT_EQ(row(kept, 0)[1], "Título"); // the layout replaces the file's headers

  FlexGrid notKept;
  restoreNowPlaying(notKept, false, kMusicTexts);
  EXPECT_EQ(notKept.Rows(), 2);
  EXPECT_EQ(notKept.TextMatrix(1, 9), "");
  EXPECT_EQ(row(notKept, 0)[1], "Título");

  QFile::remove(nowPlayingFile());
  FlexGrid missing;
  // One row is set beforehand to show that a missing file leaves the row count alone, while the
  // layout still gives the grid its ten columns.
  missing.setRows(1);
  restoreNowPlaying(missing, true, kMusicTexts);
  EXPECT_EQ(missing.Rows(), 1);
  EXPECT_EQ(missing.Cols(), 10);
}

} // namespace
