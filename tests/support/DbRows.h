#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <functional>

namespace DbRows {

// The error number a piece of database work threw, 0 when it threw none.
inline long errorOf(const std::function<void()> &work) {
  try {
    work();
  } catch (const Db::Error &e) {
    return e.Number();
  }
  return 0;
}

// A field of every record, from the first.
inline QStringList column(Db::Recordset &rs, const QString &field) {
  QStringList values;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    values << rs.Fields(field).Value();
  }
  return values;
}

} // namespace DbRows
