#include "platform/db/PartReader.h"

#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/system/SideBySide.h"

namespace Db::detail {

qint64 dataVersion(sqlite3 *db) {
  Statement st(db, QStringLiteral("PRAGMA data_version"), {});
  return st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
}

void readRows(sqlite3 *db, const QString &sql, const Params &params, RowStore &rows,
              QStringList &names, bool firstValuesOnly) {
  Statement st(db, sql, firstValuesOnly ? Params{} : params);
  if (firstValuesOnly) {
    st.bind(params.mid(0, sqlite3_bind_parameter_count(st.get())));
  }
  const int cols = sqlite3_column_count(st.get());
  names.clear();
  for (int c = 0; c < cols; ++c) {
    names << QString::fromUtf8(sqlite3_column_name(st.get(), c));
  }
  std::vector<RowStore::Cell> cells(static_cast<std::size_t>(cols));
  while (st.step()) {
    for (int c = 0; c < cols; ++c) {
      RowStore::Cell &cell = cells[std::size_t(c)];
      // Text is taken as it lies in the row (no copy to add a terminator); a number
      // reads as its text. Only an empty value needs its type: null or not.
      cell.data = static_cast<const char *>(sqlite3_column_blob(st.get(), c));
      if (cell.data) {
        cell.null = false;
        cell.size = std::uint32_t(sqlite3_column_bytes(st.get(), c));
      } else {
        cell.null = sqlite3_column_type(st.get(), c) == SQLITE_NULL;
        cell.size = 0;
      }
    }
    rows.append(cells);
  }
}

namespace {

void readOneAfterAnother(sqlite3 *db, const QStringList &sources, const Params &params,
                         RowStore &rows, QStringList &names) {
  for (const QString &sql : sources) {
    readRows(db, sql, params, rows, names, sources.size() > 1);
  }
}

// A further connection to h's file, or null when none opens.
Handle *reader(Handle &h, std::size_t i) {
  while (h.readers.size() <= i) {
    auto r = std::make_unique<Handle>();
    r->path = h.path;
    try {
      open(*r, h.flags & ~SQLITE_OPEN_CREATE, h.watch, kPartCacheKiB);
    } catch (const Error &) {
      return nullptr;
    }
    h.readers.push_back(std::move(r));
  }
  watch(h.readers[i]->db, h.watch);
  return h.readers[i].get();
}

} // namespace

void readParts(Handle &h, const QStringList &sources, const Params &params, RowStore &rows,
               QStringList &names) {
  const std::size_t n = std::size_t(sources.size());
  std::vector<Handle *> dbs{&h};
  // Inside a transaction the other connections would not see its changes.
  for (std::size_t i = 1; i < n && sqlite3_get_autocommit(h.db) && !h.path.isEmpty(); ++i) {
    Handle *r = reader(h, i - 1);
    if (!r) {
      break;
    }
    dbs.push_back(r);
  }
  if (dbs.size() != n || n < 2) {
    readOneAfterAnother(h.db, sources, params, rows, names);
    return;
  }
  std::vector<qint64> before;
  for (Handle *d : dbs) {
    before.push_back(dataVersion(d->db));
  }
  std::vector<RowStore> parts(n);
  std::vector<QStringList> partNames(n);
  runSideBySide(n, [&](std::size_t i) {
    readRows(dbs[i]->db, sources[qsizetype(i)], params, parts[i], partNames[i], true);
  });
  // A change committed meanwhile may have reached some parts and not others.
  for (std::size_t i = 0; i < n; ++i) {
    if (dataVersion(dbs[i]->db) != before[i]) {
      readOneAfterAnother(h.db, sources, params, rows, names);
      return;
    }
  }
  for (RowStore &part : parts) {
    rows.append(std::move(part));
  }
  names = partNames[0];
}

} // namespace Db::detail
