/*
 * Compiles one statement up front and reruns it with new values; the connection is held weakly, so
 * a run after it has closed throws.
 */
#include "platform/db/PreparedStatement.h"

#include "platform/db/Statement.h"

namespace Db {

PreparedStatement::PreparedStatement(Connection &cn, const QString &sql) : connection_(cn.share()) {
  if (!cn.handle()) {
    throw objectClosed();
  }
  statement_ = std::make_unique<detail::Statement>(cn.handle(), sql, Params{});
}

PreparedStatement::~PreparedStatement() = default;

qint64 PreparedStatement::Execute(const Params &params) {
  const std::shared_ptr<detail::Handle> h = connection_.lock();
  if (!h) {
    throw objectClosed();
  }
  // SQLite refuses to bind values to a statement that was stepped and not reset.
  statement_->reset();
  statement_->bind(params);
  while (statement_->step()) {
  }
  return sqlite3_changes64(h->db);
}

} // namespace Db
