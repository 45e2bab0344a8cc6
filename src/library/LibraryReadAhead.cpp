#include "library/LibraryReadAhead.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/system/FileTimes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <pthread.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace LibraryReadAhead {

namespace {

constexpr char kThreadName[] = "read-ahead";

// The music table as read on a connection of the read's own.
struct MusicRead {
  explicit MusicRead(QString f) : file(std::move(f)) {}
  void run() {
    try {
      stamp = FileTimes::stampOf(file);
      if (!stamp || !QFileInfo(file).isFile()) {
        return; // the step makes the library
      }
      cn.OpenForReading(file);
      version = cn.DataVersion();
      LibraryStatements::openWholeMusic(rs, cn);
      done = true;
      rows = std::make_unique<LibraryGrids::DecodedRows>();
      if (!LibraryGrids::decodeMusicRows(rs, *rows)) {
        rows.reset();
      }
    } catch (...) {
      // The step reads what it lacks itself.
      rows.reset();
    }
  }

  QString file;
  Db::Connection cn;
  Db::Recordset rs;
  std::unique_ptr<LibraryGrids::DecodedRows> rows; // of rs, decoded for the grid
  std::optional<FileTimes::Stamp> stamp;           // of the file before the read
  qint64 version = -1;                             // of the file before the read
  bool done = false;
};

// The list file read and parsed.
struct ListRead {
  explicit ListRead(QString f) : file(std::move(f)) {}
  void run() {
    try {
      ahead = std::make_unique<GridFileAhead>(file);
    } catch (...) {
      ahead.reset(); // the load reads the file itself
    }
  }

  QString file;
  std::unique_ptr<GridFileAhead> ahead;
};

// One read on a thread of its own (or at once when no thread can be had).
template <class Read> class Worker {
public:
  Worker() = default;
  Worker(const Worker &) = delete;
  Worker &operator=(const Worker &) = delete;
  ~Worker() { take(); }

  void start(const QString &file) {
    take();
    read_ = std::make_unique<Read>(file);
    try {
      thread_ = std::thread([r = read_.get()] { r->run(); });
      pthread_setname_np(thread_.native_handle(), kThreadName);
    } catch (const std::system_error &) {
      read_->run();
    }
  }
  void wait() {
    if (thread_.joinable()) {
      thread_.join();
    }
  }
  // Whether a read of the file was begun and not yet taken.
  bool reading(const QString &file) const { return read_ && read_->file == file; }
  // The read, once it has ended; null when none was begun.
  std::unique_ptr<Read> take() {
    wait();
    return std::move(read_);
  }

private:
  std::unique_ptr<Read> read_;
  std::thread thread_;
};

struct Reads {
  Worker<MusicRead> music;
  Worker<ListRead> list;
  // The decoded rows of the result takeMusic gave, until the grid takes them.
  std::unique_ptr<LibraryGrids::DecodedRows> musicRows;
  quint64 musicResult = 0;
};

Reads &reads() {
  static Reads r;
  return r;
}

} // namespace

void begin(bool keepList) {
  // Reads still running end with the application, while what they use still lives.
  static std::once_flag atQuit;
  std::call_once(atQuit, [] {
    if (QCoreApplication::instance() != nullptr) {
      qAddPostRoutine(end);
    }
  });
  Reads &r = reads();
  const QString library = LibraryFile::path();
  if (!r.music.reading(library)) {
    r.music.start(library);
  }
  const QString list = LibraryGrids::nowPlayingFile();
  if (keepList && !r.list.reading(list)) {
    r.list.start(list);
  }
}

bool takeMusic(Db::Recordset &rs, Db::Connection &cn) {
  Reads &r = reads();
  const std::unique_ptr<MusicRead> read = r.music.take();
  r.musicRows.reset();
  if (!read || !read->done || cn.State() != Db::adStateOpen ||
      QFileInfo(read->file) != QFileInfo(cn.Path())) {
    return false;
  }
  try {
    if (read->cn.DataVersion() != read->version || FileTimes::stampOf(cn.Path()) != read->stamp) {
      return false; // changed or replaced since: read again
    }
    rs.adopt(read->rs, cn);
  } catch (...) {
    return false;
  }
  r.musicRows = std::move(read->rows);
  r.musicResult = rs.resultId();
  return true;
}

std::unique_ptr<LibraryGrids::DecodedRows> takeMusicRows(const Db::Recordset &rs) {
  Reads &r = reads();
  std::unique_ptr<LibraryGrids::DecodedRows> rows = std::move(r.musicRows);
  if (!rows || rs.State() != Db::adStateOpen || rs.resultId() != r.musicResult ||
      rs.AbsolutePosition() != 0) {
    return nullptr;
  }
  return rows;
}

std::unique_ptr<GridFileAhead> takeList(const QString &file) {
  const std::unique_ptr<ListRead> read = reads().list.take();
  if (!read || QFileInfo(read->file) != QFileInfo(file)) {
    return nullptr;
  }
  return std::move(read->ahead);
}

void wait() {
  Reads &r = reads();
  r.music.wait();
  r.list.wait();
}

const char *threadName() {
  return kThreadName;
}

void end() {
  reads().music.take();
  reads().list.take();
  reads().musicRows.reset();
}

} // namespace LibraryReadAhead
