#pragma once

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace Db::detail {

struct Handle {
  sqlite3 *db = nullptr;
  QString path;
  bool readOnly = false;
  // Further connections to the same file, opened when a result is read in parts.
  std::vector<std::unique_ptr<Handle>> readers;
  ~Handle();
};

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
