#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace Db {

namespace detail {
class Statement;
}

// One statement prepared once on a connection and run many times with new values,
// for loops that write many rows. Throws Error on a failure.
class PreparedStatement {
public:
  PreparedStatement(Connection &cn, const QString &sql);
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement &) = delete;
  PreparedStatement &operator=(const PreparedStatement &) = delete;

  // Runs the statement with these values bound; returns the number of rows it
  // changed.
  qint64 Execute(const Params &params);

private:
  std::weak_ptr<detail::Handle> connection_;
  std::unique_ptr<detail::Statement> statement_;
};

} // namespace Db
