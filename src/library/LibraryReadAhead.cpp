#include "library/LibraryReadAhead.h"

#include "core/GridFileRead.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexRows.h"
#include "platform/system/FileTimes.h"

#include <QFileInfo>

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr char kThreadName[] = "read-ahead";

// The browse lists (artists, genres, albums), read after the music table on a
// connection of their own.
struct BrowseRead {
  static constexpr int kLists = 3;
  static int index(LibraryStatements::Browse list) { return int(list); }

  Db::Connection cn;
  std::optional<FileTimes::Stamp> stamp; // of the file before the read
  qint64 version = -1;                   // of the file before the read
  Db::Recordset lists[kLists];
  bool done[kLists] = {};
  bool taken[kLists] = {};
};

// The music table as read on a connection of the read's own, then the browse lists.
// The music is ready to be taken before the lists are read.
struct MusicRead {
  explicit MusicRead(QString f) : file(std::move(f)) {}
  void run() {
    readMusic();
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ready = true;
    }
    readyChanged.notify_all();
    if (done) {
      readBrowse();
    }
  }
  void waitReady() {
    std::unique_lock<std::mutex> lock(mutex);
    readyChanged.wait(lock, [this] { return ready; });
  }

  QString file;
  Db::Connection cn;
  Db::Recordset rs;
  std::unique_ptr<FlexRows> rows;        // of rs, decoded for the grid
  std::optional<FileTimes::Stamp> stamp; // of the file before the read
  qint64 version = -1;                   // of the file before the read
  bool done = false;
  bool taken = false;
  BrowseRead browse; // the thread's alone until it has ended

private:
  void readMusic() {
    try {
      stamp = FileTimes::stampOf(file);
      if (!stamp || !QFileInfo(file).isFile()) {
        return; // the step makes the library
      }
      cn.OpenForReading(file);
      version = cn.DataVersion();
      LibraryStatements::openWholeMusic(rs, cn);
      done = true;
      rows = std::make_unique<FlexRows>();
      if (!LibraryGrids::decodeMusicRows(rs, *rows)) {
        rows.reset();
      }
    } catch (...) {
      // The step reads what it lacks itself.
      rows.reset();
    }
  }
  void readBrowse() {
    using LibraryStatements::Browse;
    try {
      browse.stamp = FileTimes::stampOf(file);
      browse.cn.OpenForReading(file);
      browse.version = browse.cn.DataVersion();
      for (const Browse list : {Browse::Artist, Browse::Genre, Browse::Album}) {
        LibraryStatements::openDistinct(browse.lists[BrowseRead::index(list)], browse.cn, list);
        browse.done[BrowseRead::index(list)] = true;
      }
    } catch (...) {
      // The steps read the lists not read here themselves.
    }
  }

  std::mutex mutex;
  std::condition_variable readyChanged;
  bool ready = false;
};

// The list file read and parsed.
struct ListRead {
  explicit ListRead(QString f) : file(std::move(f)) {}
  void run() {
    try {
      read = std::make_unique<GridFileRead>(file);
    } catch (...) {
      read.reset(); // the load reads the file itself
    }
  }

  QString file;
  std::unique_ptr<GridFileRead> read;
};

// One read on a thread of its own (or at once when no thread can be had).
template <class Read> class Worker {
public:
  Worker() = default;
  Worker(const Worker &) = delete;
  Worker &operator=(const Worker &) = delete;
  ~Worker() { take(); }

  void start(const QString &file) {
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
  // The read begun and not yet taken; null when none was begun.
  Read *current() const { return read_.get(); }
  // The read, once it has ended; null when none was begun.
  std::unique_ptr<Read> take() {
    wait();
    return std::move(read_);
  }

private:
  std::unique_ptr<Read> read_;
  std::thread thread_;
};

// Whether the file a read began on is cn's file and holds what it held then.
bool unchanged(Db::Connection &readCn, qint64 version, const std::optional<FileTimes::Stamp> &stamp,
               const QString &file, Db::Connection &cn) {
  return cn.State() == Db::adStateOpen && QFileInfo(file) == QFileInfo(cn.Path()) &&
         readCn.DataVersion() == version && FileTimes::stampOf(cn.Path()) == stamp;
}

LibraryReadAhead::Counts processCounts;
std::mutex countsMutex;

void count(int LibraryReadAhead::Counts::*field) {
  const std::lock_guard<std::mutex> lock(countsMutex);
  ++(processCounts.*field);
}

} // namespace

struct LibraryReadAhead::Reads {
  Worker<MusicRead> music;
  Worker<ListRead> list;
  // The decoded rows of the result takeMusic gave, until the grid takes them.
  std::unique_ptr<FlexRows> musicRows;
  quint64 musicResult = 0;
};

LibraryReadAhead::LibraryReadAhead(bool keepList) : reads_(std::make_unique<Reads>()) {
  reads_->music.start(LibraryFile::path());
  count(&Counts::musicBegun);
  if (keepList) {
    reads_->list.start(LibraryGrids::nowPlayingFile());
    count(&Counts::listBegun);
  }
}

// Each worker waits for its thread as it goes.
LibraryReadAhead::~LibraryReadAhead() = default;

bool LibraryReadAhead::takeMusic(Db::Recordset &rs, Db::Connection &cn) {
  Reads &r = *reads_;
  MusicRead *read = r.music.current();
  r.musicRows.reset();
  if (!read) {
    return false;
  }
  read->waitReady();
  if (!read->done || read->taken) {
    return false;
  }
  read->taken = true;
  try {
    if (!unchanged(read->cn, read->version, read->stamp, read->file, cn)) {
      return false; // changed or replaced since: read again
    }
    rs.adopt(read->rs, cn);
  } catch (...) {
    return false;
  }
  r.musicRows = std::move(read->rows);
  r.musicResult = rs.resultId();
  count(&Counts::musicTaken);
  return true;
}

bool LibraryReadAhead::takeBrowse(LibraryStatements::Browse list, Db::Recordset &rs,
                                  Db::Connection &cn) {
  Reads &r = *reads_;
  MusicRead *read = r.music.current();
  if (!read) {
    return false;
  }
  r.music.wait();
  BrowseRead &b = read->browse;
  const int i = BrowseRead::index(list);
  if (!b.done[i] || b.taken[i]) {
    return false;
  }
  b.taken[i] = true;
  try {
    if (!unchanged(b.cn, b.version, b.stamp, read->file, cn)) {
      return false;
    }
    rs.adopt(b.lists[i], cn);
  } catch (...) {
    return false;
  }
  count(&Counts::browseTaken);
  return true;
}

std::unique_ptr<FlexRows> LibraryReadAhead::takeMusicRows(const Db::Recordset &rs) {
  Reads &r = *reads_;
  std::unique_ptr<FlexRows> rows = std::move(r.musicRows);
  if (!rows || rs.State() != Db::adStateOpen || rs.resultId() != r.musicResult ||
      rs.AbsolutePosition() != 0) {
    return nullptr;
  }
  count(&Counts::musicRowsTaken);
  return rows;
}

std::unique_ptr<GridFileRead> LibraryReadAhead::takeList(const QString &file) {
  const std::unique_ptr<ListRead> list = reads_->list.take();
  if (!list || QFileInfo(list->file) != QFileInfo(file) || !list->read) {
    return nullptr;
  }
  count(&Counts::listTaken);
  return std::move(list->read);
}

LibraryReadAhead::Counts LibraryReadAhead::counts() {
  const std::lock_guard<std::mutex> lock(countsMutex);
  return processCounts;
}
