#pragma once

#include "library/LibraryStatements.h"

#include <QString>

#include <memory>

class FlexRows;
struct GridFileRead;

namespace Db {
class Connection;
class Recordset;
} // namespace Db

// Reads of the start begun ahead: the library's music table (then the browse lists)
// and the now-playing list file, each read on a thread of its own while the main
// window builds itself, and taken by the steps that fill the grids. A take checks
// that the file still holds what was read; when it does not, or the read failed, the
// step reads as it would have without one. The threads only read: they touch no
// window and show nothing. The reads end with the object: a start that stops early
// ends them.
class LibraryReadAhead {
public:
  // Begins reading the music table of Library/Library.db and, when keepList, the
  // now-playing list file.
  explicit LibraryReadAhead(bool keepList);
  LibraryReadAhead(const LibraryReadAhead &) = delete;
  LibraryReadAhead &operator=(const LibraryReadAhead &) = delete;
  // Waits for the reads still running; what was not taken goes.
  ~LibraryReadAhead();

  // Opens rs as LibraryStatements::openWholeMusic(rs, cn) would, from the rows read
  // ahead, when they were read from cn's file and no connection has changed the file
  // since; else false, with rs untouched. Waits for the read; the rows go either way.
  bool takeMusic(Db::Recordset &rs, Db::Connection &cn);
  // Opens rs as LibraryStatements::openDistinct(rs, cn, list) would, from the list
  // read ahead after the music table, on the same terms as takeMusic; else false, with
  // rs untouched. Waits for the reads; the list goes either way.
  bool takeBrowse(LibraryStatements::Browse list, Db::Recordset &rs, Db::Connection &cn);
  // The music grid's rows decoded ahead from the result takeMusic gave rs, while rs
  // still holds that result and stands on its first record; null otherwise. They go
  // either way.
  std::unique_ptr<FlexRows> takeMusicRows(const Db::Recordset &rs);
  // The read of the list file, when one of that file was begun (waits for it); null
  // otherwise.
  std::unique_ptr<GridFileRead> takeList(const QString &file);

  // What the read-aheads of the process have done so far: the reads begun, and those a
  // step took. A take that finds the file changed, or nothing read, takes nothing; the
  // list counts as taken when its read is handed over (its load still checks the file).
  struct Counts {
    int musicBegun = 0; // each goes on to the browse lists
    int listBegun = 0;
    int musicTaken = 0;
    int musicRowsTaken = 0;
    int browseTaken = 0; // one for each list
    int listTaken = 0;
    bool operator==(const Counts &) const = default;
  };
  static Counts counts();

private:
  struct Reads;
  std::unique_ptr<Reads> reads_;
};
