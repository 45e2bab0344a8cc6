#include "platform/db/Recordset.h"

#include "platform/db/Statement.h"

#include <QStringDecoder>

namespace Db {

namespace {

Error noRecord() {
  return Error(adErrNoCurrentRecord,
               QStringLiteral("Either BOF or EOF is True, or the current record has been "
                              "deleted."));
}

Error notFound() {
  return Error(adErrItemNotFound,
               QStringLiteral("Item cannot be found in the collection corresponding to the "
                              "requested name or ordinal."));
}

} // namespace

void Field::ValueInto(QString &out) const {
  out.resize(qsizetype(cell_.size));
  QStringDecoder decoder(QStringDecoder::Utf8);
  QChar *end = decoder.appendToBuffer(out.data(), cell_.view());
  out.resize(end - out.constData());
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::Open(const QString &source, Connection &activeConnection, const Params &params) {
  Close();
  if (activeConnection.State() != adStateOpen) {
    throw Error(adErrObjectClosed,
                QStringLiteral("Operation is not allowed when the object is closed."));
  }
  source_ = source;
  params_ = params;
  connection_ = activeConnection.share();
  try {
    load();
  } catch (...) {
    Close();
    throw;
  }
  open_ = true;
}

void Recordset::Close() {
  open_ = false;
  stale_ = false;
  source_.clear();
  params_.clear();
  connection_.reset();
  names_.clear();
  rows_.clear();
  current_.clear();
  position_ = 0;
}

void Recordset::Requery() {
  requireOpen();
  if (connection_.expired() || !connection_.lock()->db) {
    throw Error(adErrObjectClosed,
                QStringLiteral("Operation is not allowed when the object is closed."));
  }
  rows_.clear();
  current_.clear();
  stale_ = true;
}

void Recordset::requireOpen() const {
  if (!open_) {
    throw Error(adErrObjectClosed,
                QStringLiteral("Operation is not allowed when the object is closed."));
  }
}

void Recordset::refresh() const {
  requireOpen();
  if (stale_) {
    load();
    stale_ = false;
  }
}

void Recordset::load() const {
  const std::shared_ptr<detail::Handle> h = connection_.lock();
  if (!h || !h->db) {
    throw Error(adErrObjectClosed,
                QStringLiteral("Operation is not allowed when the object is closed."));
  }
  RowStore rows;
  QStringList names;
  {
    detail::Statement st(h->db, source_, params_);
    const int cols = sqlite3_column_count(st.get());
    for (int c = 0; c < cols; ++c) {
      names << QString::fromUtf8(sqlite3_column_name(st.get(), c));
    }
    std::vector<RowStore::Cell> cells(static_cast<std::size_t>(cols));
    while (st.step()) {
      for (int c = 0; c < cols; ++c) {
        RowStore::Cell &cell = cells[std::size_t(c)];
        // The type first: reading a number as text converts the value. Text is
        // taken as it lies in the row (no copy to add a terminator).
        const int type = sqlite3_column_type(st.get(), c);
        cell.null = type == SQLITE_NULL;
        const void *data = type == SQLITE_TEXT || type == SQLITE_BLOB
                               ? sqlite3_column_blob(st.get(), c)
                               : sqlite3_column_text(st.get(), c);
        cell.data = static_cast<const char *>(data);
        cell.size = cell.data ? std::uint32_t(sqlite3_column_bytes(st.get(), c)) : 0;
      }
      rows.append(cells);
    }
  }
  rows.finish();
  rows_ = std::move(rows);
  names_ = names;
  seek(0);
}

void Recordset::seek(qint64 position) const {
  position_ = position;
  if (position_ < rows_.rows()) {
    rows_.row(position_, current_);
  } else {
    current_.clear();
  }
}

qint64 Recordset::RecordCount() const {
  refresh();
  return rows_.rows();
}

bool Recordset::Eof() const {
  refresh();
  return position_ >= rows_.rows();
}

void Recordset::MoveFirst() {
  refresh();
  seek(0);
}

void Recordset::MoveNext() {
  refresh();
  if (position_ >= rows_.rows()) {
    throw noRecord();
  }
  seek(position_ + 1);
}

qint64 Recordset::AbsolutePosition() const {
  refresh();
  return position_;
}

int Recordset::FieldCount() const {
  refresh();
  return int(names_.size());
}

Field Recordset::Fields(int index) const {
  refresh();
  if (index < 0 || index >= names_.size()) {
    throw notFound();
  }
  if (position_ >= rows_.rows()) {
    throw noRecord();
  }
  return Field(names_[index], current_[std::size_t(index)]);
}

Field Recordset::Fields(const QString &name) const {
  refresh();
  for (int i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
      return Fields(i);
    }
  }
  throw notFound();
}

} // namespace Db
