#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>

struct sqlite3;

namespace Db {

enum { adStateClosed = 0, adStateOpen = 1 };

// Lets another thread end what a connection runs. While a connection is watched, its
// statements look at stop every thousand steps of SQLite's machine and while they wait
// for another connection's lock, and fail once it is set (SQLITE_INTERRUPT, or
// SQLITE_BUSY from the wait); steps counts those looks, a measure of the work done.
struct Watch {
  std::atomic<bool> stop{false};
  std::atomic<qint64> steps{0};
};

// Values bound to a statement's parameters (?, ?1 …) in order: a QString binds as
// text (an empty one as empty text), a whole number as an integer, a null QVariant
// as NULL.
using Params = QVariantList;

// The page size of a file a connection creates, in bytes (measured: a scan into the
// library stores sooner than with 4 or 64 KiB pages, and a filter reads as fast).
inline constexpr int kNewFilePageSize = 16384;
// The page cache of a connection, in KiB: it holds the pages of a library of some
// 50,000 rows (about 22 MB), so that a walk through an index reads no page twice. It
// grows only as pages are read.
inline constexpr int kPageCacheKiB = 32768;
// The page cache of the further connections of a read in parts, in KiB: each reads its
// part of a table in one pass, so a page is seldom wanted twice.
inline constexpr int kPartCacheKiB = 64;

namespace detail {
struct Handle;
}

// A connection to one SQLite database file. Every connection compares text with
// the library collation (Db::Collation), writes through a write-ahead log and
// waits up to five seconds for another connection's lock, so two connections to
// one file can read and write side by side. A connection serves one thread at a
// time.
class Connection {
public:
  Connection();
  ~Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  // Opens the file, creating an empty database when it does not exist. check runs
  // once the file has been read and before anything is written (the switch to the
  // write-ahead log), so it can refuse a file and leave it as it was. Throws Error;
  // the connection then stays closed.
  void Open(const QString &path, const std::function<void(Connection &)> &check = {});
  // Opens an existing file for reading only: nothing is created or written, and the
  // file keeps its journal. Throws Error; the connection then stays closed.
  void OpenForReading(const QString &path);
  void Close();
  int State() const;
  QString Path() const;

  // Runs one statement with its values bound; returns the number of rows it
  // changed. Rows it returns are read and dropped. Throws Error.
  qint64 Execute(const QString &sql, const Params &params = {});

  // A number that changes whenever another connection (of this process or another)
  // commits a change to the file: equal at two calls, the file did not change
  // between them. Throws Error.
  qint64 DataVersion();

  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // Watches the connection with w from now on, and after every Open (null: no more),
  // the further connections a read in parts uses included; w must outlive the watch.
  void setWatch(Watch *w);
  // Writes the pages a transaction changed and keeps in memory to the file now, so
  // that its commit has little left to write. Throws Error.
  void flushCache();

  sqlite3 *handle() const;
  std::weak_ptr<detail::Handle> share() const { return handle_; }

private:
  // Opens the file with SQLITE_OPEN_* flags and reads its schema.
  void openFile(const QString &path, int flags);

  std::shared_ptr<detail::Handle> handle_;
  Watch *watch_ = nullptr;
};

} // namespace Db
