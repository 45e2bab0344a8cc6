// A library that another program cuts short while the start reads it.
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "support/CutWhileRead.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

// A 300,000-row library cut to half its size at a few moments of the start's reads
// (the tables, the music grid, a filter): the reads end, or fail with a Db::Error, and
// never with a signal.
TEST(CutLibrary, ALibraryCutShortWhileItIsReadNeverEndsTheProgram) {
  TempProgramFolder folder;
  {
    Db::Connection cn;
    LibraryFile::open(cn);
    cn.BeginTrans();
    LibraryStatements::RowInserter music(cn, LibraryStatements::Table::Music);
    for (int i = 0; i < 300000; ++i) {
      const QString n = QString::number(i);
      music.insert({"/music/" + n + ".mp3", "Song " + n, "Artist " + QString::number(i % 500),
                    "Album " + QString::number(i % 3000), "2001", "Pop", "", "/music/",
                    QString::number(i % 6)},
                   i);
    }
    cn.CommitTrans();
  }
  const QString file = LibraryFile::path();
  const QByteArray whole = folder.read("Library/Library.db");
  ASSERT_GT(whole.size(), 10 << 20);
  for (const int ms : {0, 20, 100, 300, 800}) {
    SCOPED_TRACE(ms);
    folder.write("Library/Library.db", whole);
    const int status = readWhileCut(file, std::chrono::milliseconds(ms), [] {
      try {
        Db::Connection cn;
        Db::Recordset music, movies;
        LibraryStatements::Conectar_a_Base_de_Dados(cn, music, movies);
        FlexGrid grid;
        LibraryGrids::fillMusicGrid(grid, music, {});
        LibraryStatements::openMusicFilter(music, cn, "Song 1");
        return grid.Rows() == 300001 ? 0 : 1;
      } catch (const Db::Error &) {
        return 0; // told as a library that cannot be read
      }
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}
