#pragma once

#include "platform/db/Connection.h"
#include "platform/db/RowStore.h"

#include <QStringList>

struct sqlite3;

namespace Db::detail {

struct Handle;

// Runs one statement to its end, appending its rows to rows; names gets the
// statement's column names. With firstValuesOnly it takes as many of the values as
// it has parameters (a part of a result may use only some of them).
void readRows(sqlite3 *db, const QString &sql, const Params &params, RowStore &rows,
              QStringList &names, bool firstValuesOnly = false);

// PRAGMA data_version of the connection: it counts the changes other connections
// committed to the file. Throws Error.
qint64 dataVersion(sqlite3 *db);

// Runs several statements with the same values (each taking the first as many as it
// has parameters), their rows kept one after another
// as if one statement gave them all. With more than one, they run side by side,
// each on a connection of its own to the file (the first on h), watched as h is,
// unless h is inside a transaction (other connections would not see its changes) or
// the file changes while they run; then they run again one after another on h.
void readParts(Handle &h, const QStringList &sources, const Params &params, RowStore &rows,
               QStringList &names);

} // namespace Db::detail
