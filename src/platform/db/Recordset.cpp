/*
 * Keeps a query's whole result in memory and walks a cursor over it. Open reads the rows at once,
 * while Requery only drops them and marks the result stale. Accessors call refresh first, so even
 * a const one may run the query again and throw. A load applies the remembered sort and puts the
 * cursor on the first row. result_ takes a new number when rows are loaded, reordered or dropped.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Collation.h"
#include "platform/db/PartReader.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace Db {

namespace {

quint64 newResultId() {
  static std::atomic<quint64> last{0};
  return ++last;
}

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

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::Open(const QString &source, Connection &activeConnection, const Params &params) {
  Open(QStringList{source}, activeConnection, params);
}

void Recordset::Open(const QStringList &sources, Connection &activeConnection,
                     const Params &params) {
  Close();
  if (activeConnection.State() != adStateOpen) {
    throw objectClosed();
  }
  sources_ = sources;
  params_ = params;
  connection_ = activeConnection.share();
  try {
    // load works from sources_, params_ and connection_, so they are set first; open_ follows only
    // once it succeeds.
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
  sources_.clear();
  params_.clear();
  sort_.clear();
  connection_.reset();
  names_.clear();
  rows_.clear();
  current_.clear();
  position_ = 0;
  result_ = newResultId();
}

void Recordset::adopt(Recordset &other, Connection &activeConnection) {
  // Loads rows a Requery left pending, over other's own connection. Both checks come before Close,
  // so a failure leaves this recordset as it was.
  other.refresh();
  if (activeConnection.State() != adStateOpen) {
    throw objectClosed();
  }
  Close();
  sources_ = std::move(other.sources_);
  params_ = std::move(other.params_);
  sort_ = std::move(other.sort_);
  names_ = std::move(other.names_);
  rows_ = std::move(other.rows_);
  connection_ = activeConnection.share();
  open_ = true;
  result_ = other.result_;
  // Fills current_ from the rows just taken over; other.Close() would set the position to 0, so it
  // comes after.
  seek(other.position_);
  other.Close();
}

void Recordset::Requery() {
  requireOpen();
  // Checked before the rows are dropped: when the connection is closed, the old result stays.
  if (connection_.expired() || !connection_.lock()->db) {
    throw objectClosed();
  }
  rows_.clear();
  current_.clear();
  stale_ = true;
  result_ = newResultId();
}

void Recordset::requireOpen() const {
  if (!open_) {
    throw objectClosed();
  }
}

void Recordset::refresh() const {
  requireOpen();
  if (stale_) {
    load();
    // Cleared only after load succeeds, so a failed load is tried again at the next access.
    stale_ = false;
  }
}

void Recordset::load() const {
  const std::shared_ptr<detail::Handle> h = connection_.lock();
  if (!h || !h->db) {
    throw objectClosed();
  }
  // Read into locals first: a query that throws leaves the members untouched.
  RowStore rows;
  QStringList names;
  detail::readParts(*h, sources_, params_, rows, names);
  rows.finish();
  rows_ = std::move(rows);
  names_ = names;
  result_ = newResultId();
  if (!sort_.isEmpty()) {
    sortRows();
  }
  seek(0);
}

int Recordset::fieldIndex(const QString &name) const {
  for (int i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
      return i;
    }
  }
  return -1;
}

void Recordset::setSort(const QString &field) {
  refresh();
  if (fieldIndex(field) < 0) {
    throw notFound();
  }
  sort_ = field;
  sortRows();
  seek(0);
}

// Sorts by keys made once per record (a null's key below every text's): comparing
// keys with memcmp costs far less than decoding both texts at each comparison.
void Recordset::sortRows() const {
  const int column = fieldIndex(sort_);
  const std::size_t n = std::size_t(rows_.rows());
  // After a reload the sort field may be gone from the result; the rows then keep the statement's
  // order.
  if (column < 0 || n < 2) {
    return;
  }
  struct Entry {
    std::uint64_t head; // the key's first sixteen bytes, big-endian, zero-padded
    std::uint64_t next;
    const char *key;
    std::uint32_t length;
    std::uint32_t index;
  };
  std::size_t room = 0;
  for (std::size_t r = 0; r < n; ++r) {
    // One byte marks null or text, the rest is the key's upper bound: a 3-byte text reserves 1 +
    // 25 = 26 bytes. The buffer never grows, so the entries' pointers into it stay valid.
    room += 1 + Collation::sortKeyRoom(rows_.cell(std::int64_t(r), column).size);
  }
  const std::unique_ptr<char[]> keys(new char[room]);
  std::vector<Entry> entries;
  entries.reserve(n);
  char *end = keys.get();
  for (std::size_t r = 0; r < n; ++r) {
    const RowStore::Cell cell = rows_.cell(std::int64_t(r), column);
    char *const start = end;
    *end++ = cell.null ? '\0' : '\1';
    if (!cell.null) {
      end = Collation::writeSortKey(end, cell.view());
    }
    Entry e{0, 0, start, std::uint32_t(end - start), std::uint32_t(r)};
    const auto *k = reinterpret_cast<const unsigned char *>(start);
    for (std::size_t i = 0; i < 8; ++i) {
      // Packed so that comparing integers orders like memcmp: a key of the bytes 1, 65 gives head
      // 0x0141000000000000 and next 0.
      e.head = (e.head << 8) | (i < e.length ? k[i] : 0);
      e.next = (e.next << 8) | (i + 8 < e.length ? k[i + 8] : 0);
    }
    entries.push_back(e);
  }
  // Equal keys keep the statement's order.
  std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
    if (a.head != b.head) {
      return a.head < b.head;
    }
    if (a.next != b.next) {
      return a.next < b.next;
    }
    const std::size_t common = std::min(a.length, b.length);
    // The first sixteen bytes are equal by now, so keys of 20 and 30 bytes compare only bytes 16
    // to 19 here, then their lengths.
    if (common > 16u) {
      const int c = std::memcmp(a.key + 16, b.key + 16, common - 16);
      if (c != 0) {
        return c < 0;
      }
    }
    if (a.length != b.length) {
      return a.length < b.length;
    }
    // index is the place before this sort, so ties also keep the order of an earlier setSort.
    return a.index < b.index;
  });
  std::vector<std::uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Rows with keys c, a, b give the order 1, 2, 0: each place names the old row that belongs
    // there.
    order[i] = entries[i].index;
  }
  rows_.reorder(order);
  result_ = newResultId();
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

void Recordset::Move(qint64 n) {
  refresh();
  // A negative n counts as 0, and the end is the limit: in five rows at position 3, Move(10) stops
  // at 5, which is Eof.
  seek(std::clamp<qint64>(position_ + std::max<qint64>(n, 0), 0, rows_.rows()));
}

void Recordset::MoveNext() {
  refresh();
  // Stepping off the last row is allowed and reaches Eof; only a further step throws.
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
  const int i = fieldIndex(name);
  if (i < 0) {
    throw notFound();
  }
  return Fields(i);
}

} // namespace Db
