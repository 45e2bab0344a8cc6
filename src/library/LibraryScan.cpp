#include "library/LibraryScan.h"

#include "core/Module_INI.h"
#include "library/FolderListing.h"
#include "library/LibraryFile.h"
#include "platform/db/Connection.h"
#include "tags/Classe_Tag_Editor.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How often the pump is called while a step of the store runs aside.
constexpr std::chrono::milliseconds kPumpEvery{5};

// What the steps of the store take, in microseconds per row, as measured on a
// desktop machine; the progress spreads over them.
constexpr double kStepMicroseconds[] = {
    0,  // None
    5,  // Ratings (with as many old rows)
    6,  // Rows
    10, // Indexes
    1,  // Commit
    3,  // Checkpoint
};
// Looks at the watch per row while the indexes are built: six for the music table,
// three for the movie table.
constexpr double kMusicIndexLooksPerRow = 0.054;
constexpr double kMovieIndexLooksPerRow = 0.027;

// The chosen folder as the walk starts from it: no trailing "/" but for a root.
QString normalFolder(const QString &folder) {
  QString f = folder;
  while (f.size() > 1 && f.endsWith(u'/')) {
    f.chop(1);
  }
  return f;
}

// The title of a file without a title tag: its name up to its last ".", or the
// whole name when it has none.
QString titleFromName(const QString &name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

} // namespace

LibraryScan::LibraryScan(Table table, const QString &extension)
    : table_(table), extension_(extension.toLower()), libraryFile_(LibraryFile::path()) {}

LibraryScan::~LibraryScan() = default;

bool LibraryScan::isReadableFolder(const QString &folder) {
  return !folder.isEmpty() && FolderListing::list(folder, QString()).readable;
}

bool LibraryScan::pump() {
  if (pump_ && !pump_()) {
    stage_ = Stage::Cancelled;
    return false;
  }
  return true;
}

bool LibraryScan::walk(const QString &folder) {
  stage_ = Stage::Walking;
  shownProgress_ = 0;
  folder_ = normalFolder(folder);
  queue_ = {folder_};
  found_.clear();
  entered_.clear();
  rows_.clear();
  for (qsizetype j = 0; j < queue_.size(); ++j) {
    if (!pump()) {
      return false;
    }
    const QString current = queue_[j];
    const FolderListing::Entries e = FolderListing::list(current, extension_);
    if (!e.readable || !entered_.insert({quint64(e.device), quint64(e.inode)}).second) {
      continue;
    }
    const QString prefix = FolderListing::withSlash(current);
    for (const QString &name : e.files) {
      found_ << prefix + name;
      if (!pump()) {
        return false;
      }
    }
    for (const QString &name : e.folders) {
      queue_ << prefix + name;
    }
  }
  return true;
}

QStringList LibraryScan::readRow(const QString &path) {
  if (!tags_) {
    tags_ = std::make_unique<Classe_Tag_Editor>();
  }
  Classe_Tag_Editor &t = *tags_;
  // The six texts only: no search for the first audio frame through a large file.
  t.readTagsOnly(path);
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString folder = path.left(slash + 1);
  QString title = t.Title();
  if (title.isEmpty()) {
    title = titleFromName(path.mid(slash + 1));
  }
  if (table_ == Table::Music) {
    return {path,      title,        t.Artist(), t.album(),          t.Year(),
            t.Genre(), t.Comments(), folder,     QStringLiteral("0")};
  }
  return {path, title, t.Year(), t.Genre(), t.Comments(), folder, QStringLiteral("0")};
}

bool LibraryScan::readTags() {
  stage_ = Stage::Reading;
  shownProgress_ = 0;
  readingClock_.start();
  rows_.clear();
  rows_.reserve(std::size_t(found_.size()));
  for (const QString &path : found_) {
    if (!pump()) {
      return false;
    }
    rows_.push_back(readRow(path));
  }
  readingSeconds_ = double(readingClock_.nsecsElapsed()) / 1e9;
  return true;
}

bool LibraryScan::beginStep(StoreStep step) {
  step_ = step;
  stepLooks_ = watch_->steps.load();
  stepClock_.start();
  return pump();
}

bool LibraryScan::aside(const std::function<void()> &work, bool cancellable) {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::exception_ptr error;
  const auto run = [&] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard lock(m);
    done = true;
    cv.notify_one();
  };
  std::thread worker;
  try {
    worker = std::thread(run);
  } catch (const std::system_error &) {
    run(); // no thread to spare: here, without events meanwhile
  }
  const auto finished = [&] {
    std::unique_lock lock(m);
    return cv.wait_for(lock, kPumpEvery, [&] { return done; });
  };
  bool stopped = false;
  std::exception_ptr pumpError;
  try {
    while (!finished()) {
      if (pump_ && !pump_() && cancellable) {
        stopped = true;
        break;
      }
    }
  } catch (...) {
    pumpError = std::current_exception();
  }
  if (stopped || pumpError) {
    watch_->stop = true;
  }
  if (worker.joinable()) {
    worker.join();
  }
  if (pumpError) {
    std::rethrow_exception(pumpError);
  }
  if (stopped) {
    // Whatever the work ended with, stopped or not, it is not kept.
    stage_ = Stage::Cancelled;
    return false;
  }
  if (error) {
    std::rethrow_exception(error);
  }
  return true;
}

bool LibraryScan::writeRows(Db::Connection &cn) {
  QHash<QString, QString> ratings;
  if (!beginStep(StoreStep::Ratings) || !aside([&] {
        LibraryFile::open(cn, libraryFile_);
        // The log is copied into the file after the commit, aside as well.
        cn.Execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        cn.BeginTrans();
        ratings = LibraryStatements::ratingsByPath(cn, table_);
      })) {
    return false;
  }
  if (!beginStep(StoreStep::Rows) || !aside([&] {
        LibraryStatements::emptyTable(cn, table_);
        // The indexes are made again over the new rows, faster than kept row by row.
        LibraryFile::dropIndexes(cn, LibraryStatements::tableName(table_));
        LibraryStatements::RowInserter inserter(cn, table_);
        for (std::size_t i = 0; i < rows_.size() && !watch_->stop; ++i) {
          QStringList &row = rows_[i];
          row.last() = ratings.value(row.first(), QStringLiteral("0"));
          inserter.insert(row, qint64(i));
          rowsWritten_.store(qint64(i) + 1, std::memory_order_relaxed);
        }
      })) {
    return false;
  }
  if (!beginStep(StoreStep::Indexes) || !aside([&] { LibraryFile::createIndexes(cn); })) {
    return false;
  }
  // The changed pages still in memory go to the log now, so the commit is short.
  return beginStep(StoreStep::Commit) && aside([&] { cn.flushCache(); });
}

bool LibraryScan::store() {
  stage_ = Stage::Storing;
  rowsWritten_ = 0;
  watch_ = std::make_unique<Db::Watch>();
  Db::Connection cn;
  cn.setWatch(watch_.get());
  struct StepsEnd {
    LibraryScan &scan;
    ~StepsEnd() { scan.step_ = StoreStep::None; }
  } stepsEnd{*this};
  const auto rollBack = [&] {
    cn.setWatch(nullptr);
    try {
      cn.RollbackTrans();
    } catch (...) {
      // A failed or stopped statement may have ended the transaction already.
    }
    for (QStringList &row : rows_) {
      row.last() = QStringLiteral("0");
    }
  };
  try {
    if (!writeRows(cn)) {
      rollBack();
      return false;
    }
    // The last moment a cancel counts: no event runs between it and the commit.
    cn.setWatch(nullptr);
    cn.CommitTrans();
  } catch (...) {
    rollBack();
    throw;
  }
  if (table_ == Table::Music && !rows_.empty() && !settingsFile_.isEmpty()) {
    Module_INI::Escrever_INI(QStringLiteral("Library"), QStringLiteral("Location_Of_Albuns"),
                             FolderListing::withSlash(folder_), settingsFile_);
  }
  // The new rows are in; the log is copied into the file while events go on running,
  // the pump's answers no longer counting.
  step_ = StoreStep::Checkpoint;
  stepClock_.start();
  if (pump_) {
    pump_();
  }
  aside(
      [&] {
        try {
          cn.Execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        } catch (const Db::Error &) {
          // The rows are safe in the log: a later commit copies them.
        }
        cn.Close();
      },
      false);
  stage_ = Stage::Stored;
  return true;
}

double LibraryScan::storeProgress() const {
  double total = 0;
  double done = 0;
  const double rows = std::max<double>(double(rows_.size()), 1);
  for (int s = int(StoreStep::Ratings); s <= int(StoreStep::Checkpoint); ++s) {
    const double weight = kStepMicroseconds[s];
    total += weight;
    if (s < int(step_)) {
      done += weight;
    } else if (s == int(step_)) {
      double part = 0;
      if (step_ == StoreStep::Rows) {
        part = double(rowsWritten_.load(std::memory_order_relaxed)) / rows;
      } else if (step_ == StoreStep::Indexes) {
        const double looks =
            table_ == Table::Music ? kMusicIndexLooksPerRow : kMovieIndexLooksPerRow;
        part = double(watch_->steps.load(std::memory_order_relaxed) - stepLooks_) / (rows * looks);
      } else {
        part = double(stepClock_.nsecsElapsed()) / 1e3 / (rows * weight);
      }
      done += weight * std::clamp(part, 0.0, 1.0);
    }
  }
  return done / total;
}

double LibraryScan::insertionProgress() const {
  const double files = double(found_.size());
  double p = 0;
  if (stage_ == Stage::Stored) {
    p = 1;
  } else if (files > 0 && (stage_ == Stage::Reading || stage_ == Stage::Storing)) {
    double storeSeconds = 0;
    for (double w : kStepMicroseconds) {
      storeSeconds += w * files / 1e6;
    }
    const bool reading = stage_ == Stage::Reading;
    const double read = double(rows_.size()) / files;
    // The reading's whole time, as far as it can be told yet.
    const double readSeconds =
        reading ? (read > 0 ? double(readingClock_.nsecsElapsed()) / 1e9 / read : 0)
                : readingSeconds_;
    const double stored = reading ? 0 : storeProgress();
    p = (readSeconds * (reading ? read : 1) + storeSeconds * stored) / (readSeconds + storeSeconds);
  }
  shownProgress_ = std::max(shownProgress_, p);
  return shownProgress_;
}

bool LibraryScan::run(const QString &folder) {
  return walk(folder) && readTags() && store();
}
