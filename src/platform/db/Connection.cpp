#include "platform/db/Connection.h"

#include "platform/db/Collation.h"
#include "platform/db/PartReader.h"
#include "platform/db/Statement.h"

namespace Db {

namespace detail {

Handle::~Handle() {
  if (db) {
    sqlite3_close_v2(db);
  }
}

Error lastError(sqlite3 *db, int code) {
  const int extended = db ? sqlite3_extended_errcode(db) : code;
  const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return Error(extended ? extended : code, QString::fromUtf8(message));
}

Statement::Statement(sqlite3 *db, const QString &sql, const Params &params) : db_(db) {
  const QByteArray text = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    throw lastError(db, rc);
  }
  if (!stmt_) {
    throw Error(SQLITE_MISUSE, QStringLiteral("The statement is empty."));
  }
  // No destructor runs for a constructor that throws: a statement left unfinalised
  // would keep its connection, and the files, open past Close.
  try {
    bind(params);
  } catch (...) {
    sqlite3_finalize(stmt_);
    throw;
  }
}

void Statement::bind(const Params &params) {
  if (params.size() > sqlite3_bind_parameter_count(stmt_)) {
    throw Error(SQLITE_RANGE, QStringLiteral("The statement takes fewer values than given."));
  }
  for (int i = 0; i < int(params.size()); ++i) {
    const QVariant &v = params[i];
    int brc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      brc = sqlite3_bind_null(stmt_, i + 1);
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
      brc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
      break;
    case QMetaType::Double:
      brc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
      break;
    default: {
      const QByteArray utf8 = v.toString().toUtf8();
      // An empty text stays text, never NULL.
      brc = sqlite3_bind_text64(stmt_, i + 1, utf8.isNull() ? "" : utf8.constData(),
                                sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    }
    if (brc != SQLITE_OK) {
      throw lastError(db_, brc);
    }
  }
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc == SQLITE_DONE) {
    return false;
  }
  throw lastError(db_, rc);
}

} // namespace detail

namespace {

// How long a statement waits for another connection's lock.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusySleepMs = 10;
// Machine steps between two looks at a watch.
constexpr int kWatchSteps = 1000;

int lookAtWatch(void *watch) {
  auto *w = static_cast<Watch *>(watch);
  w->steps.fetch_add(1, std::memory_order_relaxed);
  return w->stop.load(std::memory_order_relaxed) ? 1 : 0;
}

// The busy timeout's wait, ended early by the watch.
int waitForLock(void *watch, int tries) {
  auto *w = static_cast<Watch *>(watch);
  if (w->stop.load() || tries >= kBusyTimeoutMs / kBusySleepMs) {
    return 0;
  }
  sqlite3_sleep(kBusySleepMs);
  return 1;
}

} // namespace

namespace detail {

void watch(sqlite3 *db, Watch *w) {
  if (w) {
    sqlite3_progress_handler(db, kWatchSteps, lookAtWatch, w);
    sqlite3_busy_handler(db, waitForLock, w);
  } else {
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
  }
}

void open(Handle &h, int flags, Watch *w, int cacheKiB) {
  const QByteArray file = h.path.toUtf8();
  const int rc = sqlite3_open_v2(file.constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    throw lastError(h.db, rc);
  }
  h.flags = flags;
  sqlite3_extended_result_codes(h.db, 1);
  // Pages are read through SQLite's own cache, never a mapping: a file cut short by
  // another program under a mapping would end the program.
  sqlite3_exec(h.db, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
  const QByteArray cache = "PRAGMA cache_size = -" + QByteArray::number(cacheKiB);
  sqlite3_exec(h.db, cache.constData(), nullptr, nullptr, nullptr);
  Collation::registerOn(h.db);
  h.watch = w;
  watch(h.db, w);
}

} // namespace detail

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::openFile(const QString &path, int flags) {
  Close();
  auto h = std::make_shared<detail::Handle>();
  h->path = path;
  detail::open(*h, flags, watch_, kPageCacheKiB);
  handle_ = std::move(h);
  try {
    // Reads the file's header and schema: a file that is no database fails here,
    // before anything is written.
    Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (...) {
    handle_.reset();
    throw;
  }
}

void Connection::Open(const QString &path, const std::function<void(Connection &)> &check) {
  openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  try {
    if (check) {
      check(*this);
    }
    // A new file's page size, set before the switch to the log (no effect on a file
    // that holds pages already).
    Execute(QStringLiteral("PRAGMA page_size = %1").arg(kNewFilePageSize));
    Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Large sorts stay in memory rather than in temporary files.
    Execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
  } catch (...) {
    handle_.reset();
    throw;
  }
}

void Connection::OpenForReading(const QString &path) {
  openFile(path, SQLITE_OPEN_READONLY);
}

void Connection::Close() {
  handle_.reset();
}

int Connection::State() const {
  return handle_ ? adStateOpen : adStateClosed;
}

QString Connection::Path() const {
  return handle_ ? handle_->path : QString();
}

sqlite3 *Connection::handle() const {
  return handle_ ? handle_->db : nullptr;
}

qint64 Connection::Execute(const QString &sql, const Params &params) {
  if (!handle_) {
    throw objectClosed();
  }
  detail::Statement st(handle_->db, sql, params);
  while (st.step()) {
  }
  return sqlite3_changes64(handle_->db);
}

qint64 Connection::DataVersion() {
  if (!handle_) {
    throw objectClosed();
  }
  return detail::dataVersion(handle_->db);
}

void Connection::BeginTrans() {
  Execute(QStringLiteral("BEGIN IMMEDIATE"));
}
void Connection::CommitTrans() {
  Execute(QStringLiteral("COMMIT"));
}
void Connection::RollbackTrans() {
  Execute(QStringLiteral("ROLLBACK"));
}

void Connection::setWatch(Watch *w) {
  watch_ = w;
  if (handle_) {
    handle_->watch = w;
    detail::watch(handle_->db, w);
  }
}

void Connection::flushCache() {
  if (!handle_) {
    throw objectClosed();
  }
  const int rc = sqlite3_db_cacheflush(handle_->db);
  if (rc != SQLITE_OK) {
    throw detail::lastError(handle_->db, rc);
  }
}

} // namespace Db
