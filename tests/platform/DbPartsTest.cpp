#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/DbRows.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Db;

namespace {

using DbRows::column;
using DbRows::errorOf;

// A stop set while a statement is read in four parts, each on a connection of its own,
// ends every part at once: unstopped, each would count for many seconds. The readers
// then work again, and follow the connection when its watch goes.
TEST(DbParts, AStopEndsEveryPartOfARead) {
  QTemporaryDir dir;
  Watch watch;
  Connection cn;
  cn.setWatch(&watch);
  cn.Open(dir.filePath("p.db"));
  const QString counting = "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                           "WHERE i < ?1) SELECT count(*) AS n FROM c";
  const QStringList parts(4, counting);
  Recordset rs;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    watch.stop = true;
  });
  QElapsedTimer t;
  t.start();
  const long error = errorOf([&] { rs.Open(parts, cn, {qint64(50'000'000)}); });
  const qint64 ms = t.elapsed();
  stopper.join();
  EXPECT_EQ(error & 0xFF, SQLITE_INTERRUPT);
  EXPECT_LT(ms, 3000);

  watch.stop = false;
  rs.Open(parts, cn, {1000});
  EXPECT_EQ(column(rs, "n"), QStringList(4, "1000"));
  cn.setWatch(nullptr);
  watch.stop = true;
  rs.Open(parts, cn, {100'000});
  EXPECT_EQ(column(rs, "n"), QStringList(4, "100000"));
}

// SQL functions every connection opened during the race below gets: began() tells that
// a statement of the second part is running; write_once(), in the first part, waits
// for that, then commits a row in the second part's range through a connection of its
// own, the first time only.
struct Race {
  QString file;
  std::atomic<bool> began{false};
  std::atomic<bool> wrote{false};
} race;

void began(sqlite3_context *context, int, sqlite3_value **) {
  race.began = true;
  sqlite3_result_int(context, 1);
}

void writeOnce(sqlite3_context *context, int, sqlite3_value **) {
  if (!race.wrote.exchange(true)) {
    QElapsedTimer waited;
    waited.start();
    while (!race.began && waited.elapsed() < 5000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Connection writer;
    writer.Open(race.file);
    writer.Execute("INSERT INTO t VALUES ('written', 150)");
  }
  sqlite3_result_int(context, 1);
}

int addRaceFunctions(sqlite3 *db, const char **, const void *) {
  sqlite3_create_function(db, "began", 0, SQLITE_UTF8, nullptr, began, nullptr, nullptr);
  sqlite3_create_function(db, "write_once", 0, SQLITE_UTF8, nullptr, writeOnce, nullptr, nullptr);
  return SQLITE_OK;
}

// A row committed while the parts of a read run reaches some parts and not others: the
// read must give it once, as one statement read afterwards does.
TEST(DbParts, ARowWrittenDuringAReadInPartsIsNeitherLostNorDoubled) {
  QTemporaryDir dir;
  race.file = dir.filePath("race.db");
  race.began = false;
  race.wrote = false;
  const auto entry = reinterpret_cast<void (*)()>(addRaceFunctions);
  sqlite3_auto_extension(entry);
  struct Cancel {
    void (*entry)();
    ~Cancel() { sqlite3_cancel_auto_extension(entry); }
  } cancel{entry};
  Connection cn;
  cn.Open(race.file);
  cn.Execute("CREATE TABLE t (name TEXT, n INTEGER)");
  cn.BeginTrans();
  for (int n = 0; n < 200; ++n) {
    cn.Execute("INSERT INTO t VALUES (?, ?)", {QString::number(n), n});
  }
  cn.CommitTrans();

  Recordset rs;
  rs.Open(QStringList{"SELECT * FROM t WHERE n < 100 AND write_once()",
                      "SELECT * FROM t WHERE n >= 100 AND began()"},
          cn);
  ASSERT_TRUE(race.wrote);
  Recordset after;
  after.Open("SELECT * FROM t WHERE n < 100 ORDER BY rowid", cn);
  QStringList expected = column(after, "name");
  after.Open("SELECT * FROM t WHERE n >= 100 ORDER BY rowid", cn);
  expected += column(after, "name");
  ASSERT_EQ(expected.count("written"), 1);
  EXPECT_EQ(column(rs, "name").count("written"), 1);
  EXPECT_EQ(column(rs, "name"), expected);
}

} // namespace
