/*
 * Checks what connecting to the library does with the file it finds. A missing file or table is
 * created, while a damaged file or a database with other tables or fields is refused and keeps its
 * bytes. Each test gets its own temporary program folder, prepares the library file there, and
 * connects through connectError. The outcome is then judged from outside the connection as well,
 * by the sqlite3 program or by comparing the file's bytes.
 */
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Sqlite3Cli.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// Turns a thrown Db::Error into its number so that tests can compare it; 0 means the connection
// succeeded. An exception of another type passes through and fails the test.
long connectError(Db::Connection &cn, Db::Recordset &m, Db::Recordset &f) {
  try {
    LibraryStatements::Conectar_a_Base_de_Dados(cn, m, f);
  } catch (const Db::Error &e) {
    return e.Number();
  }
  return 0;
}

TEST(LibraryFile, AMissingFileIsCreatedWithBothTables) {
  TempProgramFolder folder;
  const QString file = LibraryFile::path();
  ASSERT_FALSE(QFile::exists(file));
  Db::Connection cn;
  Db::Recordset m, f;
  ASSERT_EQ(connectError(cn, m, f), 0);
  EXPECT_EQ(m.RecordCount(), 0);
  EXPECT_EQ(f.RecordCount(), 0);
  // Joining the columns into one line compares their names, types and order at once.
  EXPECT_EQ(sqlite3Cli(file, "SELECT group_concat(name || ':' || type, ' ') FROM "
                             "pragma_table_info('Tabela_Musica')"),
            QStringList({"ficheiro:TEXT Titulo:TEXT Artista:TEXT album:TEXT ano:TEXT "
                         "Genero:TEXT Comentario:TEXT Directorio:TEXT Classificacao:TEXT "
                         "ID:INTEGER"}));
  EXPECT_EQ(sqlite3Cli(file, "SELECT group_concat(name, ' ') FROM "
                             "pragma_table_info('Tabela_Filmes')"),
            QStringList({"ficheiro Titulo ano Genero Comentario Directorio Classificacao ID"}));
  // WAL mode is recorded in the database file, so a separate process can see it.
  EXPECT_EQ(sqlite3Cli(file, "PRAGMA journal_mode"), QStringList({"wal"}));
  // Rows written by the program stay readable by sqlite3.
  LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                               {"/m/x.mp3", "Título", "Ártista"}, 3);
  // Six text columns were given no value; sqlite3 prints null and empty text alike, hence the run
  // of bars before the ID.
  EXPECT_EQ(sqlite3Cli(file, "SELECT * FROM Tabela_Musica"),
            QStringList({"/m/x.mp3|Título|Ártista|||||||3"}));
}

TEST(LibraryFile, AMissingTableIsCreatedAndTheOtherKept) {
  TempProgramFolder folder;
  const QString file = LibraryFile::path();
  // The columns have no types and Album is capitalised, yet the table must be accepted. Its one
  // row shows later that it was kept, not created anew.
  ASSERT_EQ(sqlite3Cli(file, "CREATE TABLE Tabela_Musica (ficheiro, Titulo, Artista, Album, "
                             "ano, Genero, Comentario, Directorio, Classificacao, ID);"
                             "INSERT INTO Tabela_Musica (ficheiro, ID) VALUES ('/m/a.mp3', 1);"),
            QStringList());
  Db::Connection cn;
  Db::Recordset m, f;
  ASSERT_EQ(connectError(cn, m, f), 0);
  EXPECT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(f.RecordCount(), 0);
  EXPECT_EQ(sqlite3Cli(file, "SELECT count(*) FROM sqlite_master WHERE name = 'Tabela_Filmes'"),
            QStringList({"1"}));
}

// A library whose file was cut off half way, or whose middle quarter was overwritten:
// either way nothing is used of it, and it stays as it is.
TEST(LibraryFile, ADamagedLibraryIsNotUsed) {
  const std::pair<const char *, std::function<QByteArray(QByteArray)>> damages[] = {
      {"cut off", [](QByteArray b) { return b.left(b.size() / 2); }},
      {"overwritten",
       [](QByteArray b) {
         const qsizetype n = b.size();
         // Replaces as many bytes as it removes, so the size and the header stay intact: with n =
         // 400000, bytes 200000 to 299999 change.
         return b.replace(n / 2, n / 4, QByteArray(n / 4, '\x5A'));
       }},
  };
  for (const auto &[name, damage] : damages) {
    SCOPED_TRACE(name);
    TempProgramFolder folder;
    {
      // The connection must close before the file is read below, since in WAL mode rows may still
      // sit in the separate log.
      Db::Connection cn;
      LibraryFile::open(cn);
      LibraryStatements::RowInserter music(cn, LibraryStatements::Table::Music);
      for (int i = 0; i < 300; ++i) {
        // The 1000-character comments bring the file to some 300 KB, so either damage spans many
        // pages.
        music.insert({QStringLiteral("/m/%1.mp3").arg(i), QStringLiteral("Song %1").arg(i), "", "",
                      "", "", QString(1000, 'c'), "/m/", "0"},
                     i);
      }
    }
    folder.write("Library/Library.db", damage(folder.read("Library/Library.db")));
    const QByteArray before = folder.read("Library/Library.db");
    Db::Connection cn;
    Db::Recordset m, f;
    EXPECT_NE(connectError(cn, m, f), 0);
    EXPECT_EQ(cn.State(), Db::adStateClosed);
    EXPECT_EQ(m.State(), Db::adStateClosed);
    EXPECT_EQ(f.State(), Db::adStateClosed);
    EXPECT_EQ(folder.read("Library/Library.db"), before);
  }
}

struct NotALibraryCase {
  const char *name;
  QByteArray bytes;   // a file as it stands, or
  const char *schema; // a database made by sqlite3
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const NotALibraryCase &c, std::ostream *os) {
  *os << c.name;
}

class NotALibrary : public ::testing::TestWithParam<NotALibraryCase> {};

TEST_P(NotALibrary, IsReportedAndLeftUnchanged) {
  TempProgramFolder folder;
  const QString file = LibraryFile::path();
  // A null schema selects the raw bytes.
  if (GetParam().schema) {
    ASSERT_EQ(sqlite3Cli(file, GetParam().schema), QStringList());
  } else {
    folder.write("Library/Library.db", GetParam().bytes);
  }
  const QByteArray before = folder.read("Library/Library.db");
  Db::Connection cn;
  Db::Recordset m, f;
  EXPECT_EQ(connectError(cn, m, f), Db::errNotALibrary);
  EXPECT_EQ(cn.State(), Db::adStateClosed);
  EXPECT_EQ(m.State(), Db::adStateClosed);
  EXPECT_EQ(folder.read("Library/Library.db"), before);
}

// The last case has a right table name but wrong columns, so the name alone must not be enough.
// The explicit length 16 keeps the header's closing zero byte; 4080 more bytes make 4096.
INSTANTIATE_TEST_SUITE_P(
    Files, NotALibrary,
    ::testing::Values(
        NotALibraryCase{"text", QByteArray("not a database\n").repeated(500), nullptr},
        // A database header whose pages are garbage.
        NotALibraryCase{"damaged", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5A'),
                        nullptr},
        NotALibraryCase{"other tables", {}, "CREATE TABLE songs (title TEXT);"},
        NotALibraryCase{"other fields", {}, "CREATE TABLE Tabela_Filmes (name TEXT, ID);"}),
    [](const auto &info) {
      // Test names may hold no spaces, so "other tables" becomes other_tables.
      QString n = info.param.name;
      return n.replace(' ', '_').toStdString();
    });

} // namespace
