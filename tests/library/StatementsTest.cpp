/*
 * Checks the statements behind the library lists on a small music and movie table: order, distinct
 * values, prefix filter, browsing, writes and the indexes used. The open functions refill the
 * fixture's Rs_Musica or Rs_Filmes, whose rows are then mostly compared by id, while writes are
 * read back through cli(). The expected ids rest on the fixture's nine music and four movie rows,
 * so a changed row there shifts lists in several tests. Source() gives the SQL a recordset holds,
 * which tells how a read was split and lets its plan be checked.
 */
#include "LibraryFixture.h"

#include "library/LibraryStatements.h"

using namespace LibraryStatements;

namespace {

using Statements = LibraryFixture;

QStringList values(Db::Recordset &rs, const QString &field) {
  QStringList out;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    out << rs.Fields(field).Value();
  }
  return out;
}

// No statement is opened in this test, so both recordsets must come from the fixture already open
// on the whole tables.
TEST_F(Statements, WholeTablesComeByTitleIgnoringCaseAndAccentsFirst) {
  // A null title first, then titles by their letters, an accent deciding only a tie.
  EXPECT_EQ(ids(Rs_Musica), QStringList({"7", "5", "6", "0", "4", "8", "2", "3", "1"}));
  EXPECT_EQ(Rs_Musica.RecordCount(), 9);
  EXPECT_EQ(Rs_Musica.FieldCount(), 10);
  EXPECT_EQ(ids(Rs_Filmes), QStringList({"0", "1", "2", "3"}));
  EXPECT_EQ(Rs_Filmes.FieldCount(), 8);
}

TEST_F(Statements, DistinctListsFoldCaseKeepAccentsAndBlankOnlyValues) {
  openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Artist);
  const QStringList artists = values(Rs_Musica, "Artista");
  ASSERT_EQ(artists.size(), 7) << artists.join(',').toStdString();
  EXPECT_EQ(artists[0], "  ");
  // Which spelling stands for a group is left open, so the value is lower-cased first; Edith and
  // édith stay two entries because accents are not folded.
  EXPECT_EQ(artists[1].toLower(), "abba");
  EXPECT_EQ(artists[2], "Edith");
  EXPECT_EQ(artists[3].toLower(), "édith");
  EXPECT_EQ(artists.mid(4), QStringList({"Fleetwood Mac", "Underscore", "Zé"}));

  openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album);
  const QStringList albums = values(Rs_Musica, "album");
  EXPECT_EQ(albums.size(), 5) << albums.join(',').toStdString();
  EXPECT_EQ(albums[0], "Arrival");
  EXPECT_EQ(albums[1].toLower(), "chansons");
  openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Genre);
  EXPECT_EQ(values(Rs_Musica, "Genero"), QStringList({"Chanson", "Pop", "Rock 'n' Roll"}));
}

TEST_F(Statements, FavouritesAreTheRatedRowsByArtist) {
  openFavourites(Rs_Musica, Cnn_Biblioteca);
  // Neither "0" nor a null rating.
  EXPECT_EQ(ids(Rs_Musica), QStringList({"0", "2", "4", "6", "8"}));
}

struct FilterCase {
  const char *text;
  QStringList music;
  QStringList movies;
};

TEST_F(Statements, FilterMatchesAPrefixOfTitleOrArtist) {
  // Case is ignored but accents count: é finds rows 2 and 3, E finds 7 and 8. Row 8 comes up for
  // both E and Zé, once by each column. The signs _ and % act as LIKE wildcards, so _ alone finds
  // all rows and %pure finds its text further in. The quote in x' must reach the statement as text
  // and not end a string.
  const FilterCase cases[] = {
      {"é", {"2", "3"}, {}},
      {"E", {"7", "8"}, {}},
      {"ab", {"0", "1"}, {}},
      {"d", {"0", "4"}, {}},
      {"DON'T", {"4"}, {}},
      {"100%", {"5"}, {}},
      {"a_", {"6", "0", "1"}, {"0"}},
      {"%pure", {"5"}, {}},
      {"_", {"7", "5", "6", "0", "4", "8", "2", "3", "1"}, {"0", "1", "2", "3"}},
      {"x'", {}, {}},
      {"a", {"6", "0", "1"}, {"0"}},
      {"á", {}, {"1"}},
      {"MATRIX", {}, {"2", "3"}},
      {"Zé", {"8"}, {}},
  };
  for (const FilterCase &c : cases) {
    openMusicFilter(Rs_Musica, Cnn_Biblioteca, QString::fromUtf8(c.text));
    EXPECT_EQ(ids(Rs_Musica), c.music) << c.text;
    openMovieFilter(Rs_Filmes, Cnn_Biblioteca, QString::fromUtf8(c.text));
    EXPECT_EQ(ids(Rs_Filmes), c.movies) << c.text;
  }
}

// A whole table, the favourites and a prefix matching a tenth of a large table or more
// are read in one pass over the table, in as many parts as asked side by side; the rest
// through the indexes. One part and four must give the rows, in the order, that SQLite
// gives when it sorts them itself (ties by row id).
TEST_F(Statements, AReadInOnePartOrInFourGivesTheRowsInTheCollationsOrder) {
  constexpr int kPadding = 4000;
  // One transaction for all 4000 rows; otherwise SQLite would commit each insert by itself.
  Cnn_Biblioteca.BeginTrans();
  {
    // The inner block ends the inserter before the commit, so whatever its destructor does still
    // belongs to the transaction.
    RowInserter inserter(Cnn_Biblioteca, Table::Music);
    // Odd rows pad the number to four digits, so text order is number order. Even rows do not, so
    // "Zz 10" sorts before "Zz 2" and a result left in row order would show.
    for (int i = 0; i < kPadding; ++i) {
      // Every other row matches "é"; the rest match nothing typed here.
      const QString title = i % 2 ? QStringLiteral("Été %1").arg(i, 4, 10, QChar('0'))
                                  : QStringLiteral("Zz %1").arg(i);
      // These rows share the artist Qq, so the 572 rated ones (i = 0, 7, up to 3997) tie in the
      // favourites and the row id alone orders them.
      inserter.insert(
          {"/p/" + QString::number(i), title, "Qq", "", "", "", "", "/p/", i % 7 ? "0" : "3"},
          100 + i);
    }
  }
  Cnn_Biblioteca.CommitTrans();
  const auto sorted = [&](const QString &where, const QString &order) {
    Db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Tabela_Musica %1 ORDER BY %2, rowid").arg(where, order),
            Cnn_Biblioteca, {});
    return ids(rs);
  };
  // arg() fills both %1 and leaves the % after each as the wildcard, so é gives Titulo LIKE 'é%'
  // OR Artista LIKE 'é%'.
  const QString like = QStringLiteral("WHERE Titulo LIKE '%1%' OR Artista LIKE '%1%'");
  struct Case {
    const char *name;
    std::function<void(std::size_t)> open;
    QStringList expected;
    bool onePass;
  };
  const Case cases[] = {
      {"whole table", [&](std::size_t parts) { openWholeMusic(Rs_Musica, Cnn_Biblioteca, parts); },
       sorted({}, "Titulo"), true},
      {"favourites", [&](std::size_t parts) { openFavourites(Rs_Musica, Cnn_Biblioteca, parts); },
       sorted("WHERE Classificacao <> '0'", "Artista"), true},
      {"large filter é",
       [&](std::size_t parts) { openMusicFilter(Rs_Musica, Cnn_Biblioteca, "é", parts); },
       sorted(like.arg("é"), "Titulo"), true},
      // Its range holds "É".
      {"large filter E",
       [&](std::size_t parts) { openMusicFilter(Rs_Musica, Cnn_Biblioteca, "E", parts); },
       sorted(like.arg("E"), "Titulo"), true},
      {"small filter d",
       [&](std::size_t parts) { openMusicFilter(Rs_Musica, Cnn_Biblioteca, "d", parts); },
       {"0", "4"},
       false},
      {"small filter a_",
       [&](std::size_t parts) { openMusicFilter(Rs_Musica, Cnn_Biblioteca, "a_", parts); },
       {"6", "0", "1"},
       false},
  };
  // Rows 2 and 3 plus the 2000 odd ones make 2002. The index 2 is the é filter's place in the list
  // and must move with it.
  ASSERT_EQ(cases[2].expected.size(), 2 + kPadding / 2);
  for (const std::size_t parts : {std::size_t(1), std::size_t(4)}) {
    for (const Case &c : cases) {
      c.open(parts);
      EXPECT_EQ(ids(Rs_Musica), c.expected) << c.name << " in " << parts << " parts";
      // Source() holds one statement per part, one to a line: four parts give three line breaks,
      // an index read none. With one part both give zero, so the run with four is the one that
      // tells them apart.
      EXPECT_EQ(Rs_Musica.Source().count('\n'), c.onePass ? qsizetype(parts) - 1 : 0)
          << c.name << " in " << parts << " parts";
    }
  }
}

TEST_F(Statements, BrowseMatchesTheValueAsTheListsShowIt) {
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Artist, "ABBA");
  EXPECT_EQ(ids(Rs_Musica).size(), 2);
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Artist, "ÉDITH");
  QStringList found = ids(Rs_Musica);
  // The order of browsed rows is not checked here, so the ids are sorted; the row of the
  // unaccented Edith must be absent.
  found.sort();
  EXPECT_EQ(found, QStringList({"2", "3"}));
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Genre, "Rock 'n' Roll");
  EXPECT_EQ(ids(Rs_Musica), QStringList({"4"}));
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Album, "Signs");
  EXPECT_EQ(ids(Rs_Musica), QStringList({"6"}));
  EXPECT_EQ(Rs_Musica.Fields("album").Value(), "Signs");
}

TEST_F(Statements, WritesReachOnlyTheRowOfTheirId) {
  // The new rating comes before the id: row 3 gets rating 4. The result is the number of rows
  // changed.
  EXPECT_EQ(updateRating(Cnn_Biblioteca, Table::Music, "4", "3"), 1);
  EXPECT_EQ(updateRating(Cnn_Biblioteca, Table::Movies, "5", "3"), 1);
  EXPECT_EQ(updateTags(Cnn_Biblioteca, {"T'", "A", "Al", "1999", "G", "C"}, "6"), 1);
  EXPECT_EQ(cli("SELECT ID, Classificacao FROM Tabela_Musica WHERE Classificacao = '4'"),
            QStringList({"3|4", "8|4"}));
  EXPECT_EQ(cli("SELECT Titulo, Artista, album, ano, Genero, Comentario FROM Tabela_Musica "
                "WHERE ID = 6"),
            QStringList({"T'|A|Al|1999|G|C"}));
  EXPECT_EQ(cli("SELECT ID, Classificacao FROM Tabela_Filmes WHERE Classificacao <> '0'"),
            QStringList({"1|2", "3|5"}));
  EXPECT_EQ(deleteById(Cnn_Biblioteca, Table::Music, "6"), 1);
  // An id already gone is no error and counts zero rows.
  EXPECT_EQ(deleteById(Cnn_Biblioteca, Table::Music, "6"), 0);
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica"), QStringList({"8"}));
  EXPECT_EQ(emptyTable(Cnn_Biblioteca, Table::Movies), 4);
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Filmes"), QStringList({"0"}));
  // Ids are 64-bit.
  insertRow(Cnn_Biblioteca, Table::Music, {"/m/z.mp3", "Z"}, qint64(5) << 33);
  // 5 << 33 is 42949672960, ten times 2^32, so an id cut to 32 bits would become 0, the id of
  // another row.
  EXPECT_EQ(updateRating(Cnn_Biblioteca, Table::Music, "2", "42949672960"), 1);
  EXPECT_EQ(cli("SELECT ID, Classificacao, typeof(ID) FROM Tabela_Musica WHERE ficheiro = "
                "'/m/z.mp3'"),
            QStringList({"42949672960|2|integer"}));
}

TEST_F(Statements, LookupsByPathAreExact) {
  Db::Recordset rs;
  rs.Open("SELECT ID FROM Tabela_Musica WHERE ficheiro = ?", Cnn_Biblioteca, {"/m/A.mp3"});
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.Open("SELECT ID FROM Tabela_Musica WHERE ficheiro = ?", Cnn_Biblioteca, {"/m/a.mp3"});
  EXPECT_EQ(rs.RecordCount(), 1);
}

QString plan(Db::Connection &cn, const QString &sql) {
  Db::Recordset rs;
  // SQLite only plans the statement here: an UPDATE changes nothing and its ? need no values.
  rs.Open("EXPLAIN QUERY PLAN " + sql, cn);
  QStringList lines;
  for (; !rs.Eof(); rs.MoveNext()) {
    lines << rs.Fields("detail").Value();
  }
  return lines.join(" / ");
}

TEST_F(Statements, IndexesServeTheStatements) {
  struct Case {
    std::function<void()> open;
    Db::Recordset *rs;
    QStringList expected;
  };
  // Pieces of SQLite's plan text that must each occur, in no fixed order. COVERING INDEX means the
  // index alone answers, without reading the table; MULTI-INDEX OR means title and artist are each
  // searched by an index of their own.
  const Case cases[] = {
      // A whole table is read in one pass, in parts by row id, and sorted once read.
      {[&] { openWholeMusic(Rs_Musica, Cnn_Biblioteca, 2); },
       &Rs_Musica,
       {"INTEGER PRIMARY KEY (rowid<?)", "INTEGER PRIMARY KEY (rowid>?)"}},
      {[&] { openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Artist); },
       &Rs_Musica,
       {"COVERING INDEX Musica_Artista"}},
      {[&] { openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Genre); },
       &Rs_Musica,
       {"COVERING INDEX Musica_Genero"}},
      {[&] { openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album); },
       &Rs_Musica,
       {"COVERING INDEX Musica_Album"}},
      {[&] { openMusicFilter(Rs_Musica, Cnn_Biblioteca, "ab"); },
       &Rs_Musica,
       {"MULTI-INDEX OR", "INDEX Musica_Titulo (Titulo>? AND Titulo<?)",
        "INDEX Musica_Artista (Artista>? AND Artista<?)"}},
      {[&] { openMovieFilter(Rs_Filmes, Cnn_Biblioteca, "ma"); },
       &Rs_Filmes,
       {"INDEX Filmes_Titulo (Titulo>? AND Titulo<?)"}},
      {[&] { openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Album, "x"); },
       &Rs_Musica,
       {"INDEX Musica_Album (album=?)"}},
  };
  for (const Case &c : cases) {
    c.open();
    QStringList parts;
    // Each part of a split read is a statement of its own and is planned apart.
    for (const QString &source : c.rs->Source().split('\n')) {
      parts << plan(Cnn_Biblioteca, source);
    }
    const QString p = parts.join(" / ");
    for (const QString &e : c.expected) {
      EXPECT_TRUE(p.contains(e)) << c.rs->Source().toStdString() << "\n" << p.toStdString();
    }
  }
  EXPECT_TRUE(plan(Cnn_Biblioteca, "UPDATE Tabela_Musica SET Classificacao = ? WHERE ID = ?")
                  .contains("INDEX Musica_ID (ID=?)"));
  EXPECT_TRUE(plan(Cnn_Biblioteca, "SELECT * FROM Tabela_Musica WHERE ficheiro = ?")
                  .contains("INDEX Musica_Ficheiro (ficheiro=?)"));
}

TEST_F(Statements, TheRecordsetHoldsTheLastStatementOpened) {
  openFavourites(Rs_Musica, Cnn_Biblioteca);
  openDistinct(Rs_Musica, Cnn_Biblioteca, Browse::Album);
  EXPECT_EQ(Rs_Musica.FieldCount(), 1);
  // Row 1 joins the rated ones, so rerunning the favourites would give six rows; five, the number
  // of albums, shows that Requery() ran the last statement opened.
  updateRating(Cnn_Biblioteca, Table::Music, "5", "1");
  Rs_Musica.Requery();
  EXPECT_TRUE(Rs_Musica.Source().contains("DISTINCT Album"));
  EXPECT_EQ(Rs_Musica.RecordCount(), 5);
}

} // namespace
