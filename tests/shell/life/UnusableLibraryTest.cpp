// A library file the program cannot use: one message at start, the window with empty
// library grids, the file as it was, and no further box from anything that reads the
// library afterwards, at close or at the next start.
#include "MainWindowFixture.h"

#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "support/Sqlite3Cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct UnusableCase {
  const char *name;
  // Makes Library/Library.db in the folder.
  std::function<void(const TempProgramFolder &)> make;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const UnusableCase &c, std::ostream *os) {
  *os << c.name;
}

// A library of a few songs and films made by the program, as a later start finds it.
QByteArray goodLibrary(const TempProgramFolder &folder) {
  {
    // The inner block ends the inserter and then the connection before the file is read, so the
    // bytes returned are those of a closed library.
    Db::Connection cn;
    LibraryFile::open(cn);
    LibraryStatements::RowInserter music(cn, LibraryStatements::Table::Music);
    // 400 rows with 800 characters in one column make at least 320000 bytes of data, so the damage
    // done in the middle of the file falls among table contents.
    for (int i = 0; i < 400; ++i) {
      music.insert({QStringLiteral("/music/%1.mp3").arg(i), QStringLiteral("Song %1").arg(i),
                    "Artist", "Album", "2001", "Rock", QString(800, 'c'), "/music/", "0"},
                   i);
    }
    LibraryStatements::insertRow(cn, LibraryStatements::Table::Movies,
                                 {"/films/a.avi", "Alien", "1979", "", "", "/films/", "0"}, 0);
  }
  return folder.read("Library/Library.db");
}

class UnusableLibrary : public MainWindowTest, public ::testing::WithParamInterface<UnusableCase> {
protected:
  // Everything that reads the library once more, as a user would try it.
  void useTheLibrary(Form_Principal *w) {
    // Typing and clearing the search asks for the songs twice. The calls after it go through a
    // menu entry, the favourites, the artist grid, the music topic and both views; none of them
    // may bring up another box.
    w->Text_Pesquisar_Musica->setText("So");
    w->Text_Pesquisar_Musica->setText("");
    w->Menu_Ficheiro_Click(1);
    w->Label_Carregar_Favoritos_Click();
    w->Grelha_Artista_DblClick();
    w->Label_Topico_Musica_Click();
    w->Icon_Visao_Click(1);
    w->Icon_Visao_Click(0);
    // The timers and anything posted get their turn.
    WindowTest::waitUntil([] { return false; }, 1000);
  }

  void expectEmptyLibraryView(Form_Principal *w) {
    EXPECT_TRUE(w->isVisible());
    // One row is the heading alone. Its text is checked below, so that a grid which was never set
    // up does not pass for an empty library.
    EXPECT_EQ(w->Grelha_Musica->Rows(), 1);
    EXPECT_EQ(w->Grelha_Filmes->Rows(), 1);
    EXPECT_EQ(w->Grelha_Musica->TextMatrix(0, 1), w->Idioma_Grid_Music_Col_1);
  }
};

TEST_P(UnusableLibrary, OneMessageAnEmptyViewAndTheFileAsItWas) {
  GetParam().make(folder);
  const QString file = folder.file("Library/Library.db");
  const QFileInfo info(file);
  // A directory has no bytes to compare, so that case keeps an empty array and is checked further
  // down only for still being a directory.
  const QByteArray before = info.isDir() ? QByteArray() : folder.read("Library/Library.db");

  // The second start meets whatever the first run left behind, so a library that was quietly
  // repaired, replaced or emptied at the close would be noticed here.
  for (const char *run : {"first start", "next start"}) {
    SCOPED_TRACE(run);
    messages.clear();
    Form_Principal *w = start();
    // Counted before the library is used again, so the message must come from the start itself;
    // boxes that appear later are reported one by one below with their text.
    EXPECT_EQ(messages.size(), 1U)
        << (messages.empty() ? std::string() : messages[0].text.toStdString());
    expectEmptyLibraryView(w);
    useTheLibrary(w);
    expectEmptyLibraryView(w);
    w->Botao_Fechar_Click();
    WindowTest::settle();
    EXPECT_FALSE(Form_Principal::exists());
    // The earlier count does not end the test when it fails, so this guards the access to
    // messages[0].
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, "Error");
    for (std::size_t i = 1; i < messages.size(); ++i) {
      ADD_FAILURE() << "a second box: " << messages[i].text.toStdString();
    }
    if (info.isDir()) {
      EXPECT_TRUE(QFileInfo(file).isDir());
    } else {
      EXPECT_EQ(folder.read("Library/Library.db"), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableLibrary,
    ::testing::Values(UnusableCase{"cut off",
                                   [](const TempProgramFolder &f) {
                                     const QByteArray good = goodLibrary(f);
                                     // The first half keeps the file's beginning, so it still
                                     // looks like a library although the rest of its pages are
                                     // gone.
                                     f.write("Library/Library.db", good.left(good.size() / 2));
                                   }},
                      // The tables' pages damaged, the file's header and table list whole.
                      UnusableCase{"pages overwritten",
                                   [](const TempProgramFolder &f) {
                                     QByteArray b = goodLibrary(f);
                                     const qsizetype n = b.size();
                                     // Overwrites a quarter of the file from its middle and keeps
                                     // the length: of 400000 bytes, those from 200000 to 299999
                                     // become the letter Z.
                                     f.write("Library/Library.db",
                                             b.replace(n / 2, n / 4, QByteArray(n / 4, 'Z')));
                                   }},
                      UnusableCase{"random bytes",
                                   [](const TempProgramFolder &f) {
                                     QByteArray noise(64 * 1024, 0);
                                     // A shift-and-xor generator with a fixed start value gives
                                     // the same noise on every run. The start value must not be
                                     // zero, since zero would stay zero; the low byte of each
                                     // state is used.
                                     quint32 x = 2463534242U;
                                     for (char &c : noise) {
                                       x ^= x << 13;
                                       x ^= x >> 17;
                                       x ^= x << 5;
                                       c = char(x);
                                     }
                                     f.write("Library/Library.db", noise);
                                   }},
                      UnusableCase{"other tables",
                                   [](const TempProgramFolder &f) {
                                     // A proper database that opens without error but has none of
                                     // the program's tables, so the fault shows only when they are
                                     // looked for.
                                     sqlite3Cli(f.file("Library/Library.db"),
                                                "CREATE TABLE songs (title TEXT); "
                                                "INSERT INTO songs VALUES ('x');");
                                   }},
                      UnusableCase{"other columns",
                                   [](const TempProgramFolder &f) {
                                     // Here the table's name is right and most columns are
                                     // missing, so finding the table is not enough for the program
                                     // to accept the file.
                                     sqlite3Cli(f.file("Library/Library.db"),
                                                "CREATE TABLE Tabela_Musica (ficheiro, Titulo);");
                                   }},
                      UnusableCase{"a folder",
                                   [](const TempProgramFolder &f) {
                                     QDir().mkpath(f.file("Library/Library.db"));
                                   }}),
    [](const auto &info) {
      QString n = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "cut off"
      // becomes "cut_off".
      return n.replace(' ', '_').toStdString();
    });

} // namespace
