#pragma once

#include "platform/db/Connection.h"
#include "platform/db/RowStore.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace Db {

// One field of the current record. Valid until the recordset moves or changes.
class Field {
public:
  Field(const QString &name, RowStore::Cell cell) : name_(name), cell_(cell) {}
  const QString &Name() const { return name_; }
  bool IsNull() const { return cell_.null; }
  // The text; a null value reads as an empty text.
  QString Value() const { return QString::fromUtf8(cell_.data, cell_.size); }
  // The stored UTF-8 bytes.
  QByteArrayView Utf8() const { return cell_.view(); }

private:
  const QString &name_;
  RowStore::Cell cell_;
};

// A read-only snapshot of a statement's result. Open runs the statement to its end
// and keeps the rows in memory, so no statement stays open and RecordCount is exact
// at once. Opening an open recordset replaces its result: it holds whichever
// statement opened it last. Throws Error on a failure.
class Recordset {
public:
  Recordset();
  ~Recordset();
  Recordset(const Recordset &) = delete;
  Recordset &operator=(const Recordset &) = delete;

  // Runs source (one statement) on the connection with its values bound; the
  // recordset then stands on its first record. On a failure it is closed.
  void Open(const QString &source, Connection &activeConnection, const Params &params = {});
  // Runs several statements, all with the same values (each taking the first as many
  // as it has parameters), and keeps their rows one after another as if one statement
  // gave them all. They run side by side, each on a
  // connection of its own to the same file, when the connection is not inside a
  // transaction and the file does not change meanwhile; else one after another.
  void Open(const QStringList &sources, Connection &activeConnection, const Params &params = {});
  void Close();
  // Takes over another open recordset's statement, values, order, rows and position,
  // bound from now on to activeConnection: for a result read on another connection to
  // the same file, which nobody has changed since. other is left closed.
  void adopt(Recordset &other, Connection &activeConnection);
  int State() const { return open_ ? adStateOpen : adStateClosed; }
  // The statement the recordset was opened with (statements, one per line).
  QString Source() const { return sources_.join(u'\n'); }

  // Runs the statement again; the new result is read at the next use of the
  // recordset, which then stands on its first record.
  void Requery();

  // Puts the records in ascending order of a text field under the library
  // collation (nulls first; records that compare equal keep the statement's order)
  // and stands on the first record; a Requery keeps the order, Open and Close drop
  // it. Throws Error when there is no such field.
  void setSort(const QString &field);
  QString Sort() const { return sort_; }

  qint64 RecordCount() const;
  bool Eof() const;
  void MoveFirst();
  void MoveNext();
  // Moves n records on (not past the end).
  void Move(qint64 n);
  // The stored record at a position, read without moving: safe to call from several
  // threads at once once the recordset has been read (after RecordCount, say).
  void recordAt(qint64 position, std::vector<RowStore::Cell> &cells) const {
    rows_.row(position, cells);
  }
  // Zero-based number of the current record.
  qint64 AbsolutePosition() const;

  int FieldCount() const;
  // A field of the current record, by index or by name (case ignored). Throws Error
  // when there is no such field or no current record.
  Field Fields(int index) const;
  Field Fields(const QString &name) const;

  // Names the rows the recordset holds, in their order: a number no other result of
  // the process had, changed whenever the rows or their order change.
  quint64 resultId() const { return result_; }

private:
  void requireOpen() const;
  void refresh() const;
  void load() const;
  void seek(qint64 position) const;
  int fieldIndex(const QString &name) const;
  void sortRows() const;

  bool open_ = false;
  QStringList sources_;
  Params params_;
  QString sort_;
  std::weak_ptr<detail::Handle> connection_;
  mutable bool stale_ = false;
  mutable QStringList names_;
  mutable RowStore rows_;
  mutable qint64 position_ = 0;
  mutable quint64 result_ = 0;
  mutable std::vector<RowStore::Cell> current_;
};

} // namespace Db
