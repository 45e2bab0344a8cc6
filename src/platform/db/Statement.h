#pragma once

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace Db::detail {

struct Handle {
  sqlite3 *db = nullptr;
  QString path;
  int flags = 0; // SQLITE_OPEN_* it was opened with
  Watch *watch = nullptr;
  // Further connections to the same file, opened when a result is read in parts, and
  // watched as this one.
  std::vector<std::unique_ptr<Handle>> readers;
  ~Handle();
};

// Opens h.path with flags for the layer: extended result codes, the lock wait, the
// library collation, a page cache of cacheKiB and no mapping, and watched by w.
// Throws Error.
void open(Handle &h, int flags, Watch *w, int cacheKiB);
// Watches db with w (null: no watch, the plain lock wait).
void watch(sqlite3 *db, Watch *w);

// One prepared statement with its values bound, finalised when it goes.
class Statement {
public:
  Statement(sqlite3 *db, const QString &sql, const Params &params);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  // True while a row is ready; throws Error on a failure.
  bool step();
  // Binds values to the first parameters; throws Error.
  void bind(const Params &params);
  // Back to before the first step, with no value bound.
  void reset();
  sqlite3_stmt *get() const { return stmt_; }

private:
  sqlite3 *db_;
  sqlite3_stmt *stmt_ = nullptr;
};

// The failure SQLite reports on db for code.
Error lastError(sqlite3 *db, int code);

} // namespace Db::detail
