#include "ScanTrees.h"

#include "core/Module_INI.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryScan.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/FlexGrid.h"
#include "support/Sqlite3Cli.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Table = LibraryStatements::Table;
using ScanTrees::File;

const QString kOldAlbumRoot = QStringLiteral("/old/albums/");

class Scan : public ::testing::Test {
protected:
  void SetUp() override {
    program.write("Options/Properties.ini",
                  "[Library]\r\nLocation_Of_Albuns=" + kOldAlbumRoot.toUtf8() + "\r\n");
    root = program.file("tree");
    ScanTrees::mkdir(root);
  }

  // A library holding one old row in each table, rated.
  void seedOldLibrary() {
    Db::Connection cn;
    LibraryFile::open(cn);
    LibraryStatements::insertRow(
        cn, Table::Music, {"/old/x.mp3", "Old", "A", "B", "1990", "G", "C", "/old/", "5"}, 0);
    LibraryStatements::insertRow(cn, Table::Movies,
                                 {"/old/y.avi", "Old film", "1991", "G", "C", "/old/", "4"}, 0);
  }

  QStringList cli(const QString &sql) { return sqlite3Cli(LibraryFile::path(), sql); }
  // Both tables whole, in a fixed order.
  QStringList dump() {
    return cli("SELECT 'M', * FROM Tabela_Musica ORDER BY ID, ficheiro;"
               "SELECT 'F', * FROM Tabela_Filmes ORDER BY ID, ficheiro");
  }
  QString albumRoot() {
    return Module_INI::Ler_INI("Library", "Location_Of_Albuns", program.settings());
  }
  // Paths below the tree's root, for readable expectations.
  QStringList relative(QStringList lines) {
    for (QString &l : lines) {
      l.replace(root + '/', QStringLiteral("<r>/"));
    }
    return lines;
  }

  // A scan that lets events run through DoEvents and stops when cancel is set.
  std::unique_ptr<LibraryScan> makeScan(Table table = Table::Music,
                                        const QString &extension = QStringLiteral("mp3")) {
    auto scan = std::make_unique<LibraryScan>(table, extension);
    scan->setAlbumRootSettings(program.settings());
    scan->setPump([this] {
      DoEvents();
      return !cancel;
    });
    return scan;
  }

  TempProgramFolder program;
  QString root;
  bool cancel = false;
};

struct EdgeCase {
  const char *name;
  Table table;
  QList<File> files;
  // ID|path|Titulo|Directorio|Classificacao, paths below the root as "<r>/".
  QStringList rows;
};

void PrintTo(const EdgeCase &c, std::ostream *os) {
  *os << c.name;
}

QJsonObject title(const QString &t) {
  return {{"TIT2", t}};
}

const EdgeCase kEdgeCases[] = {
    {"BreadthFirstInNameOrder",
     Table::Music,
     {{"b.mp3"},
      {"X/Z/e.mp3"},
      {"Y/d.mp3"},
      {"X/c.mp3"},
      {"a.mp3", QJsonObject{{"TIT2", "Alpha"},
                            {"TPE1", "Artist A"},
                            {"TALB", "Album"},
                            {"TYER", "1999"},
                            {"TCON", "Rock"},
                            {"COMM", "note"}}}},
     {"0|<r>/a.mp3|Alpha|<r>/|0", "1|<r>/b.mp3|b|<r>/|0", "2|<r>/X/c.mp3|c|<r>/X/|0",
      "3|<r>/Y/d.mp3|d|<r>/Y/|0", "4|<r>/X/Z/e.mp3|e|<r>/X/Z/|0"}},
    {"NamesAndTitles",
     Table::Music,
     {{"Song.MP3"},
      {"foomp3"},
      {"a.b.mp3"},
      {"It's.mp3"},
      {"quote.mp3", title("Don't Stop")},
      {"clip.wav"},
      {"song.mp3.txt"},
      {"video.mp4"}},
     {"0|<r>/a.b.mp3|a.b|<r>/|0", "1|<r>/foomp3|foomp3|<r>/|0", "2|<r>/It's.mp3|It's|<r>/|0",
      "3|<r>/quote.mp3|Don't Stop|<r>/|0", "4|<r>/Song.MP3|Song|<r>/|0"}},
    {"OneFile", Table::Music, {{"deep/only.mp3"}}, {"0|<r>/deep/only.mp3|only|<r>/deep/|0"}},
    {"NoneFound", Table::Music, {{"readme.txt"}, {"sub/film.avi", {}, true}}, {}},
    {"Movies",
     Table::Movies,
     {{"Clip.AVI", {}, true}, {"film.avi", {}, true}, {"song.mp3"}},
     {"0|<r>/Clip.AVI|Clip|<r>/|0", "1|<r>/film.avi|film|<r>/|0"}},
};

class ScanEdgeCases : public Scan, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScanEdgeCases, ReplaceTheTableWithTheFilesFound) {
  const EdgeCase &c = GetParam();
  seedOldLibrary();
  ScanTrees::make(root, c.files);
  const bool music = c.table == Table::Music;
  auto scan = makeScan(c.table, music ? "mp3" : "avi");
  ASSERT_TRUE(scan->run(root + '/')); // a trailing "/" is not doubled
  EXPECT_EQ(scan->stage(), LibraryScan::Stage::Stored);

  const QString table = music ? "Tabela_Musica" : "Tabela_Filmes";
  EXPECT_EQ(relative(cli("SELECT ID, ficheiro, Titulo, Directorio, Classificacao FROM " + table +
                         " ORDER BY ID")),
            c.rows);
  EXPECT_EQ(cli("SELECT count(*) FROM " + table + " WHERE typeof(ID) <> 'integer'"),
            QStringList({"0"}));
  EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), QStringList({"9"}));
  // The other table is not touched.
  EXPECT_EQ(
      cli(QStringLiteral("SELECT count(*) FROM ") + (music ? "Tabela_Filmes" : "Tabela_Musica")),
      QStringList({"1"}));
  // The album root only after a music scan that found files.
  EXPECT_EQ(albumRoot(), music && !c.rows.isEmpty() ? root + '/' : kOldAlbumRoot);
  // The grid gets the rows as stored, in walk order.
  FlexGrid grid;
  LibraryGrids::fillScannedGrid(grid, *scan, {});
  ASSERT_EQ(grid.Rows(), c.rows.size() + 1);
  for (int r = 1; r < grid.Rows(); ++r) {
    QStringList cells;
    for (int col = 0; col < grid.Cols(); ++col) {
      cells << grid.TextMatrix(r, col);
    }
    EXPECT_EQ(relative({cells.join('|')}).first(),
              relative(cli(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table).arg(r - 1)))
                  .first());
  }
  if (QString(c.name) == "BreadthFirstInNameOrder") {
    EXPECT_EQ(cli("SELECT Artista, album, ano, Genero, Comentario FROM Tabela_Musica WHERE ID = 0"),
              QStringList({"Artist A|Album|1999|Rock|note"}));
    EXPECT_EQ(cli("SELECT Artista, album, ano, Genero, Comentario FROM Tabela_Musica WHERE ID = 1"),
              QStringList({"||||"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScanEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Scan, ARebuildKeepsTheRatingsOfTheSamePaths) {
  ScanTrees::make(root, {{"keep.mp3"}, {"rename.mp3"}, {"Case.mp3"}});
  ASSERT_TRUE(makeScan()->run(root));
  // (Titulo compares with the program's collation, which sqlite3 lacks.)
  ASSERT_EQ(cli("UPDATE Tabela_Musica SET Classificacao = CASE WHEN ficheiro LIKE '%/keep.mp3' "
                "THEN '5' WHEN ficheiro LIKE '%/rename.mp3' THEN '3' ELSE '4' END"),
            QStringList());
  ASSERT_TRUE(QFile::rename(root + "/rename.mp3", root + "/renamed.mp3"));
  ASSERT_TRUE(QFile::rename(root + "/Case.mp3", root + "/case.mp3"));
  ScanTrees::make(root, {{"new.mp3"}});

  auto scan = makeScan();
  ASSERT_TRUE(scan->run(root));
  EXPECT_EQ(cli("SELECT ID, Titulo, Classificacao FROM Tabela_Musica ORDER BY ID"),
            QStringList({"0|case|0", "1|keep|5", "2|new|0", "3|renamed|0"}));
  // The rows for the grid carry the kept rating too.
  EXPECT_EQ(scan->rows()[1].value(8), "5");
}

TEST_F(Scan, FortyThousandFilesGetIdsPast32767) {
  for (const char *sub : {"A", "B", "C", "D"}) {
    ScanTrees::makeEmpty(root + '/' + sub, 10000);
  }
  ASSERT_TRUE(makeScan()->run(root));
  EXPECT_EQ(cli("SELECT count(*), min(ID), max(ID), typeof(max(ID)) FROM Tabela_Musica"),
            QStringList({"40000|0|39999|integer"}));
  EXPECT_EQ(relative(cli("SELECT ficheiro, Titulo FROM Tabela_Musica WHERE ID IN (32767, 32768, "
                         "39999) ORDER BY ID")),
            QStringList(
                {"<r>/D/e02767.mp3|e02767", "<r>/D/e02768.mp3|e02768", "<r>/D/e09999.mp3|e09999"}));
}

using Step = LibraryScan::StoreStep;

QByteArray fileBytes(const QString &file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// SQLite's check of the library file, through a connection that has its collation.
QString integrity() {
  Db::Connection cn;
  LibraryFile::open(cn);
  Db::Recordset rs;
  rs.Open(QStringLiteral("PRAGMA integrity_check"), cn);
  return rs.Fields(0).Value();
}

// How a cancel table case ends the scan: the pump answers false at a stage or as a
// step of the store begins, or the library cannot be written.
enum class CancelBy { Walk, Reading, Store, Locked, ReadOnly };

struct CancelCase {
  const char *name;
  CancelBy by;
  Step step = Step::None;
};

void PrintTo(const CancelCase &c, std::ostream *os) {
  *os << c.name;
}

class ScanCancel : public Scan, public ::testing::WithParamInterface<CancelCase> {};

// Marks the database file read-only in its header (a write version above 2), which
// holds for root too.
void markReadOnly(const QString &file) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(18));
  ASSERT_EQ(f.write("\x03", 1), 1);
}

TEST_P(ScanCancel, LeavesTheOldLibraryWhole) {
  seedOldLibrary();
  ScanTrees::make(root, {{"a.mp3"}, {"b.mp3"}, {"sub/c.mp3"}});
  auto scan = makeScan();
  const CancelCase &c = GetParam();
  Db::Connection holder;
  QList<Step> steps;
  if (c.by == CancelBy::Locked) {
    LibraryFile::open(holder);
    holder.BeginTrans();
  } else if (c.by == CancelBy::ReadOnly) {
    markReadOnly(LibraryFile::path());
  } else {
    scan->setPump([&, s = scan.get()] {
      DoEvents();
      if (s->storeStep() != Step::None && (steps.isEmpty() || steps.last() != s->storeStep())) {
        steps << s->storeStep();
      }
      switch (c.by) {
      case CancelBy::Walk:
        return !(s->stage() == LibraryScan::Stage::Walking && s->found().size() == 2);
      case CancelBy::Reading:
        return !(s->stage() == LibraryScan::Stage::Reading && s->rows().size() == 1);
      default:
        return s->storeStep() != c.step;
      }
    });
  }
  const QStringList before = dump();
  ASSERT_EQ(before.size(), 2);
  const QByteArray bytes = fileBytes(LibraryFile::path());

  bool failed = false;
  try {
    EXPECT_FALSE(scan->run(root));
    EXPECT_EQ(scan->stage(), LibraryScan::Stage::Cancelled);
  } catch (const Db::Error &e) {
    failed = true;
    EXPECT_NE(e.Description(), "");
  }
  EXPECT_EQ(failed, c.by == CancelBy::Locked || c.by == CancelBy::ReadOnly);
  if (c.by == CancelBy::Locked) {
    holder.RollbackTrans();
    holder.Close();
  }
  if (c.by == CancelBy::Store) {
    // Every step before it ran, and it began.
    QList<Step> expected;
    for (Step s : {Step::Ratings, Step::Rows, Step::Indexes, Step::Commit}) {
      expected << s;
      if (s == c.step) {
        break;
      }
    }
    EXPECT_EQ(steps, expected);
  }
  EXPECT_EQ(scan->storeStep(), Step::None);
  EXPECT_EQ(fileBytes(LibraryFile::path()), bytes);
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(albumRoot(), kOldAlbumRoot);
  // The rows for the grid are back to no rating.
  for (const QStringList &row : scan->rows()) {
    EXPECT_EQ(row.last(), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScanCancel,
    ::testing::Values(CancelCase{"DuringTheWalk", CancelBy::Walk},
                      CancelCase{"DuringTheTagReading", CancelBy::Reading},
                      CancelCase{"AsTheOldRatingsAreRead", CancelBy::Store, Step::Ratings},
                      CancelCase{"AsTheRowsAreWritten", CancelBy::Store, Step::Rows},
                      CancelCase{"AsTheIndexesAreBuilt", CancelBy::Store, Step::Indexes},
                      CancelCase{"JustBeforeTheCommit", CancelBy::Store, Step::Commit},
                      CancelCase{"LockedDatabase", CancelBy::Locked},
                      CancelCase{"ReadOnlyDatabase", CancelBy::ReadOnly}),
    [](const auto &info) { return std::string(info.param.name); });

// A library of kLarge rows, and a scan of kLarge other files read and ready to store.
class LargeStore : public Scan {
protected:
  static constexpr int kLarge = 20000;
  void SetUp() override {
    Scan::SetUp();
    for (const char *sub : {"A", "B"}) {
      ScanTrees::makeEmpty(root + "/old/" + sub, kLarge / 2);
      ScanTrees::makeEmpty(root + "/new/" + sub, kLarge / 2);
    }
    ASSERT_TRUE(makeScan()->run(root + "/old"));
    ASSERT_EQ(cli("UPDATE Tabela_Musica SET Classificacao = '3' WHERE ID % 7 = 0"), QStringList());
    scan = makeScan();
    ASSERT_TRUE(scan->walk(root + "/new"));
    ASSERT_TRUE(scan->readTags());
  }
  std::unique_ptr<LibraryScan> scan;
};

TEST_F(LargeStore, AStopWhileAStepWorksEndsItAndLeavesTheOldLibraryWhole) {
  for (Step step : {Step::Ratings, Step::Rows, Step::Indexes}) {
    const QStringList before = cli("SELECT count(*), sum(ID), max(ficheiro), "
                                   "sum(Classificacao = '3') FROM Tabela_Musica");
    const QByteArray bytes = fileBytes(LibraryFile::path());
    // The first call comes as the step begins, the second once it has worked a while.
    int calls = 0;
    Step stoppedAt = Step::None;
    scan->setPump([&, s = scan.get()] {
      if (s->storeStep() == step && ++calls == 2) {
        stoppedAt = step;
        return false;
      }
      return true;
    });
    EXPECT_FALSE(scan->store());
    EXPECT_EQ(stoppedAt, step);
    EXPECT_EQ(fileBytes(LibraryFile::path()), bytes);
    EXPECT_EQ(cli("SELECT count(*), sum(ID), max(ficheiro), sum(Classificacao = '3') FROM "
                  "Tabela_Musica"),
              before);
  }
  EXPECT_EQ(integrity(), "ok");
}

// The store in a child process killed at each of its steps, once the step has worked a
// while: until the commit the old library is there whole, after it the new one.
TEST_F(LargeStore, AStoreKilledAtAnyStepLeavesAWholeLibrary) {
  const QStringList old = cli("SELECT count(*), max(ficheiro) FROM Tabela_Musica");
  for (Step step : {Step::Ratings, Step::Rows, Step::Indexes, Step::Commit, Step::Checkpoint}) {
    const QByteArray bytes = fileBytes(LibraryFile::path());
    const pid_t pid = ::fork();
    if (pid == 0) {
      int calls = 0;
      const int at = step == Step::Commit || step == Step::Checkpoint ? 1 : 2;
      scan->setPump([&, s = scan.get()] {
        if (s->storeStep() == step && ++calls == at) {
          ::raise(SIGKILL);
        }
        return true;
      });
      scan->store();
      ::raise(SIGKILL); // a log copied too fast to be caught at it
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    if (step == Step::Checkpoint) {
      EXPECT_EQ(relative(cli("SELECT count(*), max(ficheiro) FROM Tabela_Musica")),
                QStringList({QStringLiteral("%1|<r>/new/B/e09999.mp3").arg(kLarge)}));
    } else {
      EXPECT_EQ(fileBytes(LibraryFile::path()), bytes) << int(step);
      EXPECT_EQ(cli("SELECT count(*), max(ficheiro) FROM Tabela_Musica"), old) << int(step);
    }
    EXPECT_EQ(integrity(), "ok") << int(step);
  }
}

TEST_F(Scan, ALinkLoopEndsAndEachFolderIsEnteredOnce) {
  ScanTrees::make(root, {{"a/b.mp3"}});
  ASSERT_EQ(
      symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + "/a/loop").constData()),
      0);
  ASSERT_EQ(symlink(".", QFile::encodeName(root + "/self").constData()), 0);
  ASSERT_EQ(symlink("a", QFile::encodeName(root + "/c").constData()), 0);
  ASSERT_EQ(symlink("missing", QFile::encodeName(root + "/broken.mp3").constData()), 0);
  auto scan = makeScan();
  ASSERT_TRUE(scan->walk(root));
  EXPECT_EQ(scan->found(), QStringList({root + "/a/b.mp3"}));
}

TEST_F(Scan, FoldersThatCannotBeReadAreSkippedAndFilesGoneKeepTheirName) {
  ScanTrees::make(root, {{"A/a.mp3"},
                         {"B/b.mp3", title("Bee")},
                         {"B/gone.mp3", title("Gone")},
                         {"C/c.mp3"},
                         {"D/d.mp3"}});
  // C cannot be listed where permissions hold (not for root); A is removed once the
  // walk has queued it.
  QFile::setPermissions(root + "/C", QFile::Permissions());
  const bool permissionsHold = access(QFile::encodeName(root + "/C").constData(), R_OK) != 0;
  auto scan = makeScan();
  scan->setPump([&, s = scan.get()] {
    if (s->stage() == LibraryScan::Stage::Walking && s->folders().size() > 1 &&
        QFile::exists(root + "/A")) {
      QDir(root + "/A").removeRecursively();
    }
    if (s->stage() == LibraryScan::Stage::Reading && s->rows().empty()) {
      QFile::remove(root + "/B/gone.mp3");
    }
    return true;
  });
  ASSERT_TRUE(scan->run(root));
  QFile::setPermissions(root + "/C", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QStringList expected = {"<r>/B/b.mp3|Bee", "<r>/B/gone.mp3|gone"};
  if (!permissionsHold) {
    expected << "<r>/C/c.mp3|c";
  }
  expected << "<r>/D/d.mp3|d";
  EXPECT_EQ(relative(cli("SELECT ficheiro, Titulo FROM Tabela_Musica ORDER BY ID")), expected);
  EXPECT_EQ(cli("SELECT '[' || Artista || album || ano || Genero || Comentario || ']' FROM "
                "Tabela_Musica WHERE ficheiro LIKE '%/gone.mp3'"),
            QStringList({"[]"}));
}

TEST_F(Scan, HiddenFilesAndFoldersAreLeftOut) {
  ScanTrees::make(root, {{"visible.mp3", {}, true},
                         {".dot.mp3", {}, true},
                         {".dotdir/in.mp3", {}, true},
                         {"hidden.mp3", {}, true},
                         {"system.mp3", {}, true},
                         {"archive.mp3", {}, true},
                         {"HiddenDir/in.mp3", {}, true},
                         {"Normal/in.mp3", {}, true}});
  const bool marked = ScanTrees::markDos(root + "/hidden.mp3", 0x2) &&
                      ScanTrees::markDos(root + "/system.mp3", 0x4) &&
                      ScanTrees::markDos(root + "/archive.mp3", 0x20) &&
                      ScanTrees::markDos(root + "/HiddenDir", 0x2 | 0x10);
  auto scan = makeScan();
  ASSERT_TRUE(scan->walk(root));
  if (!marked) {
    EXPECT_EQ(scan->found().size(), 6);
    GTEST_SKIP() << "the file system keeps no user.DOSATTRIB";
  }
  EXPECT_EQ(scan->found(),
            QStringList({root + "/archive.mp3", root + "/visible.mp3", root + "/Normal/in.mp3"}));
}

TEST_F(Scan, ASecondScanWalksOnlyItsOwnFolder) {
  ScanTrees::mkdir(root + "/empty/sub");
  ScanTrees::make(root, {{"full/x.mp3", {}, true}});
  auto scan = makeScan();
  ASSERT_TRUE(scan->run(root + "/empty"));
  EXPECT_TRUE(scan->found().isEmpty());
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica"), QStringList({"0"}));
  EXPECT_EQ(albumRoot(), kOldAlbumRoot);

  ASSERT_TRUE(scan->run(root + "/full"));
  EXPECT_EQ(scan->folders(), QStringList({root + "/full"}));
  EXPECT_EQ(scan->found(), QStringList({root + "/full/x.mp3"}));
  EXPECT_EQ(albumRoot(), root + "/full/");
}

TEST_F(Scan, RefusesAFolderThatCannotBeRead) {
  EXPECT_TRUE(LibraryScan::isReadableFolder(root));
  EXPECT_FALSE(LibraryScan::isReadableFolder(root + "/missing"));
  EXPECT_FALSE(LibraryScan::isReadableFolder(""));
  ScanTrees::make(root, {{"file.mp3", {}, true}});
  EXPECT_FALSE(LibraryScan::isReadableFolder(root + "/file.mp3"));
}

TEST_F(Scan, EventsKeepRunningAndATimerCanStopIt) {
  for (const char *sub : {"A", "B", "C", "D"}) {
    QList<File> files;
    for (int i = 0; i < 500; ++i) {
      files << File{QStringLiteral("%1/t%2.mp3").arg(sub).arg(i, 3, 10, QChar('0'))};
    }
    ScanTrees::make(root, files);
  }
  seedOldLibrary();

  // A 20 ms timer: the longest wait between its ticks while 2,000 files are scanned.
  QElapsedTimer since;
  qint64 longest = 0;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    longest = std::max(longest, since.restart());
    ++ticks;
  });
  auto scan = makeScan();
  since.start();
  timer.start();
  QElapsedTimer whole;
  whole.start();
  ASSERT_TRUE(scan->run(root));
  const qint64 took = whole.elapsed();
  longest = std::max(longest, since.elapsed());
  timer.stop();
  EXPECT_EQ(scan->rows().size(), 2000u);
  EXPECT_LE(longest, 200) << ticks << " ticks in " << took << " ms";
  if (took >= 100) {
    EXPECT_GT(ticks, 0) << took << " ms";
  }

  // A stop sent from a timer cancels the next scan; the rows stay as they were.
  const QStringList before = dump();
  auto next = makeScan();
  QTimer::singleShot(0, [&] { cancel = true; });
  EXPECT_FALSE(next->run(root));
  EXPECT_EQ(next->stage(), LibraryScan::Stage::Cancelled);
  EXPECT_EQ(dump(), before);
}

} // namespace

namespace {

// A large tagged tree, walked and read, to store over an old library whose file asks
// for a page cache large enough to hold every changed page until the flush before
// the commit, so that the flush takes long enough for events to run during it.
class LargeTreeStore : public Scan {
protected:
  static constexpr int kFiles = 50000;
  std::unique_ptr<LibraryScan> readScan() {
    auto s = makeScan();
    EXPECT_TRUE(s->walk(ScanTrees::taggedTree(kFiles)));
    EXPECT_TRUE(s->readTags());
    return s;
  }
  void freshOldLibrary() {
    for (const char *end : {"", "-wal", "-shm"}) {
      QFile::remove(LibraryFile::path() + end);
    }
    seedOldLibrary();
    cli("PRAGMA default_cache_size = 200000");
    program.write("Options/Properties.ini",
                  "[Library]\r\nLocation_Of_Albuns=" + kOldAlbumRoot.toUtf8() + "\r\n");
  }
};

// A cancel counts until the commit and no further: one while the changed pages are
// flushed before the commit leaves the old library; one just after the commit leaves
// the new library stored and is no cancel; one while a long statement builds the
// indexes stops that statement at once rather than after it has run its course.
TEST_F(LargeTreeStore, ACancelCountsUntilTheCommitAndStopsARunningStatementAtOnce) {
  // The index step's whole length, from a store that nothing stops.
  freshOldLibrary();
  qint64 indexesTook = 0;
  {
    auto timing = readScan();
    QElapsedTimer clock;
    timing->setPump([&, s = timing.get()] {
      if (s->storeStep() == Step::Indexes && !clock.isValid()) {
        clock.start();
      } else if (s->storeStep() == Step::Commit && indexesTook == 0) {
        indexesTook = clock.elapsed();
      }
      return true;
    });
    ASSERT_TRUE(timing->store());
  }
  ASSERT_GT(indexesTook, 0);

  const struct {
    const char *name;
    Step step;
    int call; // the pump's call within the step that cancels; 1 as it begins
    bool stored;
  } cases[] = {
      {"during the flush before the commit", Step::Commit, 2, false},
      {"while the indexes are built", Step::Indexes, 2, false},
      {"just after the commit", Step::Checkpoint, 1, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    freshOldLibrary();
    const QStringList before = dump();
    auto s = readScan();
    // Cancelled from that call on, as a cancel flag stays set.
    int calls = 0;
    QElapsedTimer sinceCancel;
    s->setPump([&, scan = s.get()] {
      if (!sinceCancel.isValid() && scan->storeStep() == c.step && ++calls == c.call) {
        sinceCancel.start();
      }
      return !sinceCancel.isValid();
    });
    const bool stored = s->store();
    const qint64 afterCancel = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    ASSERT_GE(afterCancel, 0) << "the pump was not called " << c.call << " times in the step";
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(s->stage(), c.stored ? LibraryScan::Stage::Stored : LibraryScan::Stage::Cancelled);
    if (c.stored) {
      EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica"), QStringList({QString::number(kFiles)}));
      EXPECT_EQ(albumRoot(), ScanTrees::taggedTree(kFiles) + '/');
    } else {
      EXPECT_EQ(dump(), before);
      EXPECT_EQ(albumRoot(), kOldAlbumRoot);
    }
    if (c.step == Step::Indexes) {
      // The statement stopped, rather than building the rest of the indexes.
      EXPECT_LT(afterCancel, indexesTook / 2) << "the whole step took " << indexesTook << " ms";
    }
    EXPECT_EQ(integrity(), "ok");
  }
}

} // namespace
