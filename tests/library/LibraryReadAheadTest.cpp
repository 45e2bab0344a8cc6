// The start's reads ahead of the music table: taken while the library is as they read
// it, read again when it changed, and never left running past their scope.
#include "library/LibraryReadAhead.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/FlexRows.h"
#include "support/ReadAheadThreads.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <stdio.h>

namespace {

using LibraryStatements::Table;

// A library of n music rows, some fields null or empty, texts beyond ASCII, and one
// movie.
void makeLibrary(int n) {
  Db::Connection cn;
  LibraryFile::open(cn);
  {
    LibraryStatements::RowInserter music(cn, Table::Music);
    for (int i = 0; i < n; ++i) {
      music.insert({QStringLiteral("/m/%1.mp3").arg(i), QString::fromUtf8("Canção %1").arg(n - i),
                    i % 3 ? QStringLiteral("Artist %1").arg(i % 7) : QString(), "", "2001", "Pop",
                    QString(i % 5, 'c'), "/m/", QString::number(i % 6)},
                   i);
    }
  }
  cn.Execute("UPDATE Tabela_Musica SET album = NULL WHERE ID % 4 = 0");
  LibraryStatements::insertRow(cn, Table::Movies, {"/v/a.avi", "A", "1999", "", "", "/v/", "0"}, 0);
}

// Every record from the current one on, field by field.
QStringList records(Db::Recordset &rs) {
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList fields;
    for (int c = 0; c < rs.FieldCount(); ++c) {
      fields << (rs.Fields(c).IsNull() ? QStringLiteral("<null>") : rs.Fields(c).Value());
    }
    out << fields.join('|');
  }
  return out;
}

QStringList gridTexts(const FlexGrid &g) {
  QStringList out;
  for (int r = 0; r < g.Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) {
      cells << g.TextMatrix(r, c);
    }
    out << cells.join('|');
  }
  return out;
}

// The music table as the start reads it without a read ahead, and the grid it fills.
struct Music {
  QStringList records, grid;
};
Music readItself(Db::Connection &cn) {
  Db::Recordset rs;
  LibraryStatements::openWholeMusic(rs, cn);
  FlexGrid g;
  LibraryGrids::fillMusicGrid(g, rs, {});
  rs.MoveFirst();
  return {records(rs), gridTexts(g)};
}

// What the main window does as it connects to the library: the file opened, the music
// table taken from the read ahead.
bool connectAndTake(LibraryReadAhead &reads, Db::Connection &cn, Db::Recordset &rs) {
  LibraryFile::open(cn);
  return reads.takeMusic(rs, cn);
}

TEST(LibraryReadAhead, AnUnchangedLibraryIsTakenAsReadAndFillsTheSameGrid) {
  TempProgramFolder folder;
  makeLibrary(9000);
  LibraryReadAhead reads(false);
  ASSERT_TRUE(readAheadEnded());
  Db::Connection cn;
  Db::Recordset rs;
  ASSERT_TRUE(connectAndTake(reads, cn, rs));
  FlexGrid g;
  const std::unique_ptr<FlexRows> decoded = reads.takeMusicRows(rs);
  ASSERT_NE(decoded, nullptr);
  LibraryGrids::fillMusicGrid(g, rs, *decoded, {});
  EXPECT_TRUE(rs.Eof());
  rs.MoveFirst();
  const Music itself = readItself(cn);
  EXPECT_EQ(records(rs), itself.records);
  EXPECT_EQ(gridTexts(g), itself.grid);
  EXPECT_EQ(g.Rows(), 9001);
  // The taken recordset is the connection's own: it reads again on it.
  cn.Execute("DELETE FROM Tabela_Musica WHERE ID >= 10");
  rs.Requery();
  EXPECT_EQ(rs.RecordCount(), 10);
}

TEST(LibraryReadAhead, ALibraryChangedOrReplacedAfterTheReadIsReadAgain) {
  const std::pair<const char *, std::function<void(TempProgramFolder &)>> changes[] = {
      {"a row added",
       [](TempProgramFolder &) {
         Db::Connection other;
         LibraryFile::open(other);
         LibraryStatements::insertRow(other, Table::Music,
                                      {"/m/new.mp3", "New", "", "", "", "", "", "/m/", "0"}, 9999);
       }},
      {"a row changed",
       [](TempProgramFolder &) {
         Db::Connection other;
         LibraryFile::open(other);
         other.Execute("UPDATE Tabela_Musica SET Titulo = 'Changed' WHERE ID = 5");
       }},
      {"the file replaced",
       [](TempProgramFolder &folder) {
         const QString live = LibraryFile::path();
         QFile::copy(live, folder.file("copy.db"));
         {
           Db::Connection other;
           LibraryFile::open(other, folder.file("copy.db"));
           other.Execute("DELETE FROM Tabela_Musica WHERE ID < 100");
         }
         ASSERT_EQ(::rename(QFile::encodeName(folder.file("copy.db")).constData(),
                            QFile::encodeName(live).constData()),
                   0);
       }},
  };
  for (const auto &[name, change] : changes) {
    SCOPED_TRACE(name);
    TempProgramFolder folder;
    makeLibrary(500);
    LibraryReadAhead reads(false);
    ASSERT_TRUE(readAheadEnded());
    change(folder);
    Db::Connection cn;
    Db::Recordset rs;
    EXPECT_FALSE(connectAndTake(reads, cn, rs));
    EXPECT_EQ(rs.State(), Db::adStateClosed);
  }
}

// The browse lists read after the music table are taken once, as their own
// statements give them; a library changed after their read gives nothing to take.
TEST(LibraryReadAhead, TheBrowseListsAreTakenAsReadOrReadAgainWhenChanged) {
  using LibraryStatements::Browse;
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed after the read" : "unchanged");
    TempProgramFolder folder;
    makeLibrary(700);
    {
      Db::Connection cn;
      LibraryFile::open(cn);
      cn.Execute("UPDATE Tabela_Musica SET Genero = 'Genre ' || (ID % 4), "
                 "Album = 'Album ' || (ID % 9) WHERE ID % 4 <> 0");
    }
    LibraryReadAhead reads(false);
    Db::Connection cn;
    Db::Recordset rs;
    ASSERT_TRUE(connectAndTake(reads, cn, rs));
    ASSERT_TRUE(readAheadEnded());
    if (changed) {
      Db::Connection other;
      LibraryFile::open(other);
      other.Execute("UPDATE Tabela_Musica SET Artista = 'Zed', Genero = 'Zouk', Album = 'Zero' "
                    "WHERE ID = 1");
    }
    for (const Browse list : {Browse::Artist, Browse::Genre, Browse::Album}) {
      Db::Recordset ahead, itself;
      EXPECT_EQ(reads.takeBrowse(list, ahead, cn), !changed) << int(list);
      LibraryStatements::openDistinct(itself, cn, list);
      EXPECT_GT(itself.RecordCount(), 1) << int(list);
      if (!changed) {
        EXPECT_EQ(records(ahead), records(itself)) << int(list);
      }
      EXPECT_FALSE(reads.takeBrowse(list, ahead, cn)) << "taken once";
    }
  }
}

TEST(LibraryReadAhead, NoLibraryOrAnUnusableOneGivesNothingToTake) {
  const std::pair<const char *, std::function<void(TempProgramFolder &)>> files[] = {
      {"none", [](TempProgramFolder &) {}},
      {"random bytes",
       [](TempProgramFolder &folder) {
         folder.write("Library/Library.db", QByteArray(8192, 'x'));
       }},
      {"cut off",
       [](TempProgramFolder &folder) {
         makeLibrary(2000);
         const QByteArray whole = folder.read("Library/Library.db");
         folder.write("Library/Library.db", whole.left(whole.size() / 2));
       }},
  };
  for (const auto &[name, make] : files) {
    SCOPED_TRACE(name);
    TempProgramFolder folder;
    make(folder);
    const QByteArray before = folder.read("Library/Library.db");
    LibraryReadAhead reads(false);
    ASSERT_TRUE(readAheadEnded());
    EXPECT_EQ(folder.read("Library/Library.db"), before) << "the read writes nothing";
    Db::Connection cn;
    Db::Recordset rs;
    EXPECT_FALSE(reads.takeMusic(rs, cn)) << "no library open";
  }
}

TEST(LibraryReadAhead, AStartThatStopsEarlyEndsItsReads) {
  TempProgramFolder folder;
  makeLibrary(20000);
  QByteArray list = "[Data]\r\nrows=300001\r\ncols=2\r\n";
  for (int r = 1; r <= 300000; ++r) {
    list += "row:" + QByteArray::number(r) + "=a\tb\r\n";
  }
  folder.write("Library/Standard.ini", list);
  ASSERT_EQ(readAheadThreads(), 0);
  {
    const LibraryReadAhead reads(true);
    EXPECT_GE(readAheadThreads(), 1);
    // The start stops before the step that would take them.
  }
  EXPECT_EQ(readAheadThreads(), 0);
}

} // namespace
