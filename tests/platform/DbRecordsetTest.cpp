#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/DbRows.h"
#include "support/Sqlite3Cli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

using namespace Db;

namespace {

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

using DbRows::column;
using DbRows::errorOf;

class DbRecordset : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.filePath("t.db");
    cn.Open(file);
    cn.Execute("CREATE TABLE t (name TEXT, note TEXT, n INTEGER)");
    cn.Execute("INSERT INTO t VALUES ('one', NULL, 1), ('two', '', 2), ('three', 'x', 3)");
  }
  QTemporaryDir dir;
  QString file;
  Connection cn;
};

TEST_F(DbRecordset, ReadsRecordsByIndexAndByNameIgnoringCase) {
  Recordset rs;
  rs.Open("SELECT * FROM t ORDER BY n", cn);
  EXPECT_EQ(rs.State(), adStateOpen);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs.FieldCount(), 3);
  QStringList seen;
  for (; !rs.Eof(); rs.MoveNext()) {
    seen << rs.Fields(0).Value() + "/" + rs.Fields("NOTE").Value() + "/" + rs.Fields("N").Value();
  }
  EXPECT_EQ(seen, QStringList({"one//1", "two//2", "three/x/3"}));
  rs.MoveFirst();
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  EXPECT_TRUE(rs.Fields("note").IsNull());
  EXPECT_TRUE(rs.Fields("note").Value().isEmpty());
  rs.MoveNext();
  EXPECT_FALSE(rs.Fields("note").IsNull());
  EXPECT_EQ(rs.Fields(1).Name(), "note");
}

TEST_F(DbRecordset, ReportsMisuseWithItsNumbers) {
  Recordset rs;
  EXPECT_EQ(errorOf([&] { rs.RecordCount(); }), adErrObjectClosed);
  rs.Open("SELECT name FROM t WHERE n > 5", cn);
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(errorOf([&] { rs.Fields(0); }), adErrNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), adErrNoCurrentRecord);
  rs.Open("SELECT name FROM t", cn);
  EXPECT_EQ(errorOf([&] { rs.Fields("nope"); }), adErrItemNotFound);
  EXPECT_EQ(errorOf([&] { rs.Fields(1); }), adErrItemNotFound);
  // A statement that fails leaves the recordset closed, with SQLite's number.
  EXPECT_EQ(errorOf([&] { rs.Open("SELECT * FROM missing", cn); }), SQLITE_ERROR);
  EXPECT_EQ(rs.State(), adStateClosed);
  Connection closed;
  EXPECT_EQ(errorOf([&] { closed.Execute("SELECT 1"); }), adErrObjectClosed);
  EXPECT_EQ(errorOf([&] { rs.Open("SELECT 1", closed); }), adErrObjectClosed);
}

TEST_F(DbRecordset, BindsValuesNeverPastingThem) {
  const QStringList values = {"O'Brien", "\"quoted\"", "%_", "'); DROP TABLE t; --",
                              "",        "Ação é ü 😀"};
  for (const QString &v : values) {
    cn.Execute("INSERT INTO t (name, n) VALUES (?, ?)", {v, qint64(1) << 40});
  }
  cn.Execute("INSERT INTO t (name, n) VALUES (?, ?)", {QVariant(), 7});
  // Debian's sqlite3 reads the rows as stored.
  EXPECT_EQ(sqlite3Cli(file, "SELECT quote(name), n FROM t WHERE n > 100 ORDER BY rowid"),
            QStringList({"'O''Brien'|1099511627776", "'\"quoted\"'|1099511627776",
                         "'%_'|1099511627776", "'''); DROP TABLE t; --'|1099511627776",
                         "''|1099511627776", "'Ação é ü 😀'|1099511627776"}));
  EXPECT_EQ(sqlite3Cli(file, "SELECT count(*) FROM t WHERE name IS NULL AND n = 7"),
            QStringList({"1"}));
  Recordset rs;
  rs.Open("SELECT name FROM t WHERE name = ?", cn, {"O'Brien"});
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(errorOf([&] {
              rs.Open("SELECT name FROM t WHERE name = ?", cn, {"a", "b"});
            }),
            SQLITE_RANGE);
}

// A statement whose values fail to bind must not keep its connection open past Close:
// the files stay shut and the log is written back into the database.
TEST_F(DbRecordset, AFailedBindLeavesNothingOpenAfterClose) {
  struct Case {
    const char *name;
    long error;
    std::function<void(Connection &)> fail;
  };
  const QList<Case> cases = {
      {"more values than a statement takes", SQLITE_RANGE,
       [](Connection &c) {
         c.Execute("INSERT INTO t (name) VALUES (?)", {"a", "b"});
       }},
      {"more values than a recordset's statement takes", SQLITE_RANGE,
       [](Connection &c) {
         Recordset rs;
         rs.Open("SELECT name FROM t WHERE name = ?", c, {"a", "b"});
       }},
      {"a text SQLite refuses to bind", SQLITE_TOOBIG,
       [](Connection &c) {
         sqlite3_limit(c.handle(), SQLITE_LIMIT_LENGTH, 16);
         c.Execute("INSERT INTO t (name) VALUES (?)", {QString(100, 'x')});
       }},
  };
  // The descriptors of the process open on path, its log or its shared memory.
  auto openOn = [](const QString &path) {
    QStringList open;
    for (const QFileInfo &fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System)) {
      const QString target = fd.symLinkTarget();
      if (target == path || target == path + "-wal" || target == path + "-shm") {
        open << target;
      }
    }
    return open;
  };
  for (int i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    // As the descriptors name it: no link on the way.
    const QString path = QDir(dir.path()).canonicalPath() + QString("/case%1.db").arg(i);
    Connection db;
    db.Open(path);
    db.Execute("CREATE TABLE t (name TEXT)");
    db.Execute("INSERT INTO t VALUES ('kept')");
    ASSERT_TRUE(QFile::exists(path + "-wal"));
    EXPECT_EQ(errorOf([&] { c.fail(db); }), c.error);
    db.Close();
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    EXPECT_FALSE(QFile::exists(path + "-shm"));
    EXPECT_EQ(openOn(path), QStringList());
    // The row lives in the file itself now.
    EXPECT_EQ(sqlite3Cli(path, "SELECT name FROM t"), QStringList({"kept"}));
  }
}

TEST_F(DbRecordset, KeepsNoStatementOpenAndLetsAnotherConnectionWrite) {
  Recordset first, second;
  first.Open("SELECT * FROM t", cn);
  second.Open("SELECT name FROM t WHERE n = ?", cn, {2});
  EXPECT_EQ(sqlite3_next_stmt(cn.handle(), nullptr), nullptr);

  Connection scan;
  scan.Open(file);
  scan.BeginTrans();
  scan.Execute("INSERT INTO t VALUES ('four', 'y', 4)");
  scan.CommitTrans();
  EXPECT_EQ(sqlite3Cli(file, "PRAGMA journal_mode"), QStringList({"wal"}));

  // The snapshot keeps its rows; a requery sees the new one.
  EXPECT_EQ(first.RecordCount(), 3);
  first.Requery();
  EXPECT_EQ(first.RecordCount(), 4);
  EXPECT_EQ(first.AbsolutePosition(), 0);
}

TEST_F(DbRecordset, HoldsWhicheverStatementOpenedItLast) {
  Recordset rs;
  rs.Open("SELECT * FROM t ORDER BY n", cn);
  rs.Open("SELECT DISTINCT name AS Album FROM t WHERE n >= ? ORDER BY name", cn, {2});
  EXPECT_EQ(rs.FieldCount(), 1);
  EXPECT_EQ(rs.Fields("album").Value(), "three");
  cn.Execute("UPDATE t SET name = 'aaa' WHERE n = 3");
  rs.Requery();
  EXPECT_EQ(rs.Fields("Album").Value(), "aaa");
  EXPECT_EQ(rs.RecordCount(), 2);
  rs.Close();
  EXPECT_EQ(rs.State(), adStateClosed);
  EXPECT_EQ(errorOf([&] { rs.Requery(); }), adErrObjectClosed);
}

TEST_F(DbRecordset, SortsByAFieldUnderTheCollationKeepingTheStatementsOrderForTies) {
  cn.Execute("INSERT INTO t VALUES ('Été', 'b', 4), ('ete', 'c', 5), (NULL, 'd', 6), "
             "('ÉTÉ', 'e', 7), ('', 'f', 8), ('Zoe', 'g', 9), ('été', 'h', 10)");
  auto order = [](Recordset &rs) { return column(rs, "n"); };
  Recordset rs;
  rs.Open("SELECT * FROM t ORDER BY n DESC", cn);
  rs.MoveNext();
  rs.setSort("NAME");
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  EXPECT_EQ(rs.Sort(), "NAME");
  // Null, empty, "ete", the accented ties in the statement's order, then by letters.
  const QStringList sorted = {"6", "8", "5", "10", "7", "4", "1", "3", "2", "9"};
  EXPECT_EQ(order(rs), sorted);

  cn.Execute("UPDATE t SET name = 'a' WHERE n = 9");
  rs.Requery();
  EXPECT_EQ(order(rs).mid(2, 2), QStringList({"9", "5"}));
  rs.Open("SELECT * FROM t ORDER BY n DESC", cn);
  EXPECT_TRUE(rs.Sort().isEmpty());
  EXPECT_EQ(order(rs).first(), "10");
  EXPECT_EQ(errorOf([&] { rs.setSort("missing"); }), adErrItemNotFound);
  EXPECT_EQ(errorOf([&] { rs.setSort(""); }), adErrItemNotFound);
}

// Statements read in parts run side by side, the first on the caller's connection and
// the others on connections of their own; their rows must come as one statement would
// give them, and see what the caller's connection sees.
TEST_F(DbRecordset, ReadsStatementsInPartsAsOneResult) {
  const QStringList parts = {"SELECT * FROM t WHERE n <= ?1 ORDER BY n",
                             "SELECT * FROM t WHERE n > ?1 ORDER BY n DESC"};
  auto names = [](Recordset &rs) { return column(rs, "name"); };
  Recordset rs;
  rs.Open(parts, cn, {1});
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(names(rs), QStringList({"one", "three", "two"}));
  EXPECT_EQ(rs.Source(), parts.join('\n'));
  EXPECT_EQ(sqlite3_next_stmt(cn.handle(), nullptr), nullptr);

  // Another connection's commit is seen at the next read.
  Connection scan;
  scan.Open(file);
  scan.Execute("INSERT INTO t VALUES ('four', 'y', 4)");
  rs.Requery();
  EXPECT_EQ(names(rs), QStringList({"one", "four", "three", "two"}));

  // Inside the caller's transaction its own changes are read too.
  cn.BeginTrans();
  cn.Execute("DELETE FROM t WHERE n = 3");
  cn.Execute("INSERT INTO t VALUES ('zero', NULL, 0)");
  rs.Open(parts, cn, {1});
  EXPECT_EQ(names(rs), QStringList({"zero", "one", "four", "two"}));
  cn.RollbackTrans();

  // Sorted, the parts' order stands for the statement's order among ties, and keys
  // that differ only far in are told apart.
  cn.Execute("INSERT INTO t VALUES ('A rather long common beginning, b', NULL, 5), "
             "('a rather long common beginning, A', NULL, 6), ('TWO', NULL, 7)");
  rs.Open(parts, cn, {2});
  rs.setSort("name");
  EXPECT_EQ(names(rs),
            QStringList({"a rather long common beginning, A", "A rather long common beginning, b",
                         "four", "one", "three", "two", "TWO"}));

  // A part that fails fails the whole and closes the recordset.
  EXPECT_EQ(errorOf([&] { rs.Open({parts[0], "SELECT missing FROM t"}, cn, {1}); }), SQLITE_ERROR);
  EXPECT_EQ(rs.State(), adStateClosed);
}

// A large result is sorted in parts side by side and merged: the order must be the
// collation's, ties in the statement's order, as a plain stable sort gives it.
TEST_F(DbRecordset, SortsALargeResultAsAStableSortUnderTheCollation) {
  const char *const words[] = {"Été",
                               "ete",
                               "ÉTÉ",
                               "été",
                               "",
                               "Zoe",
                               "abba",
                               "ABBA",
                               "a rather long common beginning, A",
                               "A rather long common beginning, b"};
  cn.BeginTrans();
  for (int i = 0; i < 12000; ++i) {
    const QVariant name = i % 11 == 0 ? QVariant()
                                      : QVariant(QString::fromUtf8(words[(i * 7) % 10]) +
                                                 (i % 3 ? QString() : QString::number(i % 5)));
    cn.Execute("INSERT INTO t VALUES (?, NULL, ?)", {name, i + 10});
  }
  cn.CommitTrans();
  Recordset rs;
  rs.Open("SELECT * FROM t ORDER BY n DESC", cn);
  struct Record {
    bool null;
    QByteArray name;
    QString n;
  };
  std::vector<Record> expected;
  for (; !rs.Eof(); rs.MoveNext()) {
    expected.push_back({rs.Fields("name").IsNull(), rs.Fields("name").Utf8().toByteArray(),
                        rs.Fields("n").Value()});
  }
  std::stable_sort(expected.begin(), expected.end(), [](const Record &a, const Record &b) {
    if (a.null != b.null) {
      return a.null;
    }
    return Collation::compare(a.name, b.name) < 0;
  });
  rs.setSort("name");
  QStringList want;
  for (const Record &r : expected) {
    want << r.n;
  }
  EXPECT_EQ(column(rs, "n"), want);
}

// Sort keys are compared eight bytes, eight more, then the rest. A key holds a flag
// byte, then one byte per ASCII letter: each base puts the first difference in another
// of those stretches (byte 22 for "Volume "). Case is no difference: the tie keeps the
// statement's order.
TEST_F(DbRecordset, SortsTextsWhoseKeysFirstDifferAtAnyByte) {
  const char *const bases[] = {"",
                               "Greatest",
                               "Greatest Hits Vo",
                               "Greatest Hits Volume ",
                               "Greatest Hits Volume Twenty",
                               "Greatest Hits Volume Twenty-Four of the Collection "};
  for (const char *base : bases) {
    const QString b = QString::fromLatin1(base);
    cn.Execute("DELETE FROM t");
    int n = 0;
    for (const QString &name : {b + "3", b.toUpper() + "2", b + "2", b + "1"}) {
      cn.Execute("INSERT INTO t VALUES (?, NULL, ?)", {name, ++n});
    }
    Recordset rs;
    rs.Open("SELECT * FROM t ORDER BY n", cn);
    rs.setSort("name");
    EXPECT_EQ(column(rs, "name"), QStringList({b + "1", b.toUpper() + "2", b + "2", b + "3"}))
        << base;
  }
}

TEST_F(DbRecordset, KeepsLargeAndOddTextsWhole) {
  const QString big(3 * 1024 * 1024, u'é');
  cn.Execute("INSERT INTO t VALUES ('big', ?, 10)", {big});
  cn.Execute("INSERT INTO t VALUES ('after', ?, 11)", {QString(200, u'x')});
  cn.Execute("INSERT INTO t VALUES ('blob', CAST(x'C3FF41' AS TEXT), 12)");
  Recordset rs;
  rs.Open("SELECT name, note FROM t WHERE n >= 10 ORDER BY n", cn);
  EXPECT_EQ(rs.Fields(1).Value(), big);
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(1).Value(), QString(200, u'x'));
  EXPECT_EQ(rs.Fields(0).Value(), "after");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(1).Utf8(), QByteArray("\xC3\xFF"
                                            "A"));
}

TEST(DbConnection, RefusesAFileThatIsNoDatabaseAndLeavesIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("junk.db");
  const QByteArray junk = QByteArray("This is a text file, not a database.\n").repeated(200);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(junk);
  f.close();
  Connection cn;
  EXPECT_EQ(errorOf([&] { cn.Open(path); }) & 0xFF, SQLITE_NOTADB);
  EXPECT_EQ(cn.State(), adStateClosed);
  EXPECT_EQ(readFile(path), junk);
  EXPECT_FALSE(QFile::exists(path + "-wal"));
}

TEST(DbConnection, ACheckCanRefuseAFileBeforeAnythingIsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("other.db");
  ASSERT_EQ(sqlite3Cli(path, "CREATE TABLE other (x); INSERT INTO other VALUES (1);"),
            QStringList());
  const QByteArray before = readFile(path);
  Connection cn;
  EXPECT_EQ(errorOf([&] { cn.Open(path, [](Connection &) { throw Error(99, "refused"); }); }), 99);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(sqlite3Cli(path, "PRAGMA journal_mode"), QStringList({"delete"}));
}

// Each connection reads through a page cache of its own, never through a mapping of the
// file; a file the connection makes gets the chosen page size, an existing one keeps its
// own. The cache holds a table the size of a library of 50,000 rows: a walk through an
// index reads no page twice, and a second walk reads none again. (Through a cache of
// 16 MiB each walk reads the table's pages many times over.)
TEST(DbConnection, ReadsThroughItsOwnPageCacheAndNoMapping) {
  QTemporaryDir dir;
  const QString made = dir.filePath("made.db"), old = dir.filePath("old.db");
  // 50,000 rows of some 400 bytes (about 22 MB); the index orders them apart from their
  // places in the table, so a walk through it jumps from page to page.
  const int rowCount = 50000;
  const QStringList fill = {
      "CREATE TABLE t (k INTEGER, v BLOB)",
      QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
              "INSERT INTO t SELECT (i * 2654435761) % 4294967296, randomblob(400) FROM n")
          .arg(rowCount),
      "CREATE INDEX t_k ON t (k)"};
  {
    Connection maker;
    maker.Open(made);
    for (const QString &sql : fill) {
      maker.Execute(sql);
    }
  }
  ASSERT_EQ(sqlite3Cli(old, "PRAGMA page_size = 4096; " + fill.join("; ")), QStringList());
  struct Case {
    const char *name;
    QString file;
    bool readOnly;
    QString pageSize;
  };
  const Case cases[] = {
      {"a file the connection made", made, false, QString::number(kNewFilePageSize)},
      {"an existing file", old, false, "4096"},
      {"a file opened for reading", made, true, QString::number(kNewFilePageSize)},
  };
  const auto pragma = [](Connection &cn, const QString &name) {
    Recordset rs;
    rs.Open("PRAGMA " + name, cn);
    return rs.Fields(0).Value();
  };
  // The pages one walk through the index reads from the file.
  const auto pagesReadByAWalk = [rowCount](sqlite3 *db) {
    int misses = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    sqlite3_stmt *st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT v FROM t INDEXED BY t_k ORDER BY k", -1, &st, nullptr),
              SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++rows;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(rows, rowCount);
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    return misses;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Connection cn;
    if (c.readOnly) {
      cn.OpenForReading(c.file);
    } else {
      cn.Open(c.file);
    }
    EXPECT_EQ(pragma(cn, "page_size"), c.pageSize);
    EXPECT_EQ(pragma(cn, "mmap_size"), "0");
    // The file is about 22 MB whatever its page size.
    const qint64 pages = pragma(cn, "page_count").toLongLong();
    ASSERT_GT(pages * c.pageSize.toLongLong(), 20'000'000);
    const int first = pagesReadByAWalk(cn.handle());
    EXPECT_GT(first, 0);
    EXPECT_LE(first, pages);
    EXPECT_EQ(pagesReadByAWalk(cn.handle()), 0);
    // A read in parts reads its first part on this connection, through its cache, and
    // its further parts on connections of a small cache.
    Recordset parts;
    parts.Open(QStringList(2, "PRAGMA cache_size"), cn);
    EXPECT_EQ(column(parts, "cache_size"),
              QStringList({pragma(cn, "cache_size"), QString::number(-kPartCacheKiB)}));
    parts.Open(QStringList(2, "PRAGMA mmap_size"), cn);
    EXPECT_EQ(column(parts, "mmap_size"), QStringList({"0", "0"}));
  }
}

// A watch set from another thread ends a long statement, and a wait for another
// connection's lock, at once; the connection then works as before.
TEST(DbConnection, AWatchStopsAStatementAndAWaitForALock) {
  QTemporaryDir dir;
  const QString path = dir.filePath("w.db");
  Connection holder;
  holder.Open(path);
  Connection cn;
  Watch watch;
  cn.setWatch(&watch);
  cn.Open(path);
  const auto stoppedAfter = [&](const QString &sql) {
    watch.stop = false;
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      watch.stop = true;
    });
    QElapsedTimer t;
    t.start();
    const long error = errorOf([&] { cn.Execute(sql); });
    stopper.join();
    return std::pair{error & 0xFF, t.elapsed()};
  };
  const auto [interrupted, ms] = stoppedAfter(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
  EXPECT_EQ(interrupted, SQLITE_INTERRUPT);
  EXPECT_LT(ms, 3000);
  EXPECT_GT(watch.steps.load(), 0);

  holder.BeginTrans();
  const auto [busy, waited] = stoppedAfter("BEGIN IMMEDIATE");
  EXPECT_EQ(busy, SQLITE_BUSY);
  EXPECT_LT(waited, 3000); // not the five seconds a lock is waited for
  holder.RollbackTrans();

  cn.setWatch(nullptr);
  watch.stop = true;
  EXPECT_EQ(cn.Execute("CREATE TABLE t (x)"), 0);
}

} // namespace
