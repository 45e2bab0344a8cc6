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

// A prefix matching a tenth of a large table or more is read in one pass over the table,
// in parts side by side: the rows and their order must be those of the indexes' way.
TEST_F(Statements, AFilterMatchingMuchOfALargeTableGivesTheSameRows) {
  constexpr int kPadding = 4000;
  QStringList padding;
  Cnn_Biblioteca.BeginTrans();
  {
    RowInserter inserter(Cnn_Biblioteca, Table::Music);
    for (int i = 0; i < kPadding; ++i) {
      const int id = 100 + i;
      // Every other row matches "é"; the rest match nothing typed here.
      const QString title = i % 2 ? QStringLiteral("Été %1").arg(i, 4, 10, QChar('0'))
                                  : QStringLiteral("Zz %1").arg(i);
      inserter.insert({"/p/" + QString::number(i), title, "Qq", "", "", "", "", "/p/", "0"}, id);
      if (i % 2) {
        padding << QString::number(id);
      }
    }
  }
  Cnn_Biblioteca.CommitTrans();

  openMusicFilter(Rs_Musica, Cnn_Biblioteca, QStringLiteral("é"));
  EXPECT_GE(Rs_Musica.Source().count('\n'), 1) << "read in one pass, in parts";
  EXPECT_EQ(ids(Rs_Musica), QStringList{"2"} + padding + QStringList{"3"});

  // "E" is read in one pass too (its range holds "É"); the rest through the indexes.
  const FilterCase others[] = {
      {"E", {"7", "8"}, {}},
      {"d", {"0", "4"}, {}},
      {"a_", {"6", "0", "1"}, {}},
      {"_", {}, {}},
  };
  for (const FilterCase &c : others) {
    openMusicFilter(Rs_Musica, Cnn_Biblioteca, QString::fromUtf8(c.text));
    if (c.music.isEmpty()) {
      EXPECT_EQ(Rs_Musica.RecordCount(), 9 + kPadding) << c.text;
    } else {
      EXPECT_EQ(ids(Rs_Musica), c.music) << c.text;
    }
  }
}

TEST_F(Statements, BrowseMatchesTheValueAsTheListsShowIt) {
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Artist, "ABBA");
  EXPECT_EQ(ids(Rs_Musica).size(), 2);
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Artist, "ÉDITH");
  QStringList found = ids(Rs_Musica);
  found.sort();
  EXPECT_EQ(found, QStringList({"2", "3"}));
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Genre, "Rock 'n' Roll");
  EXPECT_EQ(ids(Rs_Musica), QStringList({"4"}));
  openBrowse(Rs_Musica, Cnn_Biblioteca, Browse::Album, "Signs");
  EXPECT_EQ(ids(Rs_Musica), QStringList({"6"}));
  EXPECT_EQ(Rs_Musica.Fields("album").Value(), "Signs");
}

TEST_F(Statements, WritesReachOnlyTheRowOfTheirId) {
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
  EXPECT_EQ(deleteById(Cnn_Biblioteca, Table::Music, "6"), 0);
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica"), QStringList({"8"}));
  EXPECT_EQ(emptyTable(Cnn_Biblioteca, Table::Movies), 4);
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Filmes"), QStringList({"0"}));
  // Ids are 64-bit.
  insertRow(Cnn_Biblioteca, Table::Music, {"/m/z.mp3", "Z"}, qint64(5) << 33);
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
  const Case cases[] = {
      // A whole table is read in one pass, in parts by row id, and sorted once read.
      {[&] { openWholeMusic(Rs_Musica, Cnn_Biblioteca); },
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
  updateRating(Cnn_Biblioteca, Table::Music, "5", "1");
  Rs_Musica.Requery();
  EXPECT_TRUE(Rs_Musica.Source().contains("DISTINCT Album"));
  EXPECT_EQ(Rs_Musica.RecordCount(), 5);
}

} // namespace
