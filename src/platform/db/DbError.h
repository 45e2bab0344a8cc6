#pragma once

#include <QString>

#include <stdexcept>

namespace Db {

// Numbers of the failures the layer reports itself; the others are SQLite's
// extended result codes.
enum : long {
  adErrNoCurrentRecord = 3021, // the recordset stands before its first or past its last row
  adErrItemNotFound = 3265,    // no field of that name or index
  adErrObjectClosed = 3704,    // the connection or recordset is not open
  errNotALibrary = 26,         // SQLITE_NOTADB: the file is not a database of ours
  errOverflow = 6,             // a result too large for a grid
};

// A failed database operation, with the number and description the standard
// error message shows.
class Error : public std::runtime_error {
public:
  Error(long number, const QString &description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
  long Number() const { return number_; }
  const QString &Description() const { return description_; }

private:
  long number_;
  QString description_;
};

// The failure of a use of a connection or recordset that is not open.
inline Error objectClosed() {
  return Error(adErrObjectClosed,
               QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace Db
