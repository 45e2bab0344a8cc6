#pragma once

#include "library/LibraryStatements.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class Classe_Tag_Editor;
namespace Db {
class Connection;
struct Watch;
} // namespace Db

// The scan that builds a library table from a folder tree, without any window:
//   walk      breadth first from the chosen folder, entering each folder once (by
//             device and inode, so links cannot loop it) and skipping those that
//             cannot be read; it collects every file with the extension, each
//             folder's files in name order before its subfolders are queued;
//   readTags  one tag reader for every file, one row per file;
//   store     in one transaction on a connection of its own: the old ratings read,
//             the table emptied and the rows added through one prepared statement,
//             ids 0 … F - 1 in walk order, each row keeping the rating of the old
//             row with the same path; the indexes built again; the commit; then the
//             log copied into the file.
// Until the store commits, the table is as it was: a cancel, a failure or the end of
// the process leaves the old library whole. The walk and the tag reading call the
// pump at every folder and file, which lets the window run its events on a time
// budget. Each step of the store runs on a thread of its own while the pump is called
// here every few milliseconds, and once more as each step begins; so the window
// answers however long a statement takes. When the pump answers false the scan is
// cancelled: the running statement is stopped, the store rolled back, and the scan
// returns without touching anything more. Nothing is cancelled after the commit: the
// pump still runs while the log is copied, but its answer no longer counts.
class LibraryScan {
public:
  using Table = LibraryStatements::Table;
  using Pump = std::function<bool()>;
  enum class Stage { Idle, Walking, Reading, Storing, Stored, Cancelled };
  // The steps of the store, in their order.
  enum class StoreStep { None, Ratings, Rows, Indexes, Commit, Checkpoint };

  // The table to build and the lower-case extension the walk keeps ("mp3", "avi").
  LibraryScan(Table table, const QString &extension);
  ~LibraryScan();
  LibraryScan(const LibraryScan &) = delete;
  LibraryScan &operator=(const LibraryScan &) = delete;

  void setPump(Pump pump) { pump_ = std::move(pump); }
  // The library file the store writes (LibraryFile::path() by default).
  void setLibraryFile(const QString &file) { libraryFile_ = file; }
  // After a music store that added rows, [Library] Location_Of_Albuns of this
  // settings file receives the chosen folder with its trailing "/" (none: not written).
  void setAlbumRootSettings(const QString &settingsFile) { settingsFile_ = settingsFile; }

  // True when the folder exists and can be listed.
  static bool isReadableFolder(const QString &folder);

  // The three steps; each answers false when the pump cancelled it. walk starts
  // afresh (its queues emptied). store throws Db::Error after rolling back.
  bool walk(const QString &folder);
  bool readTags();
  bool store();
  // All three; throws Db::Error.
  bool run(const QString &folder);

  Table table() const { return table_; }
  Stage stage() const { return stage_; }
  // The step the store is at (None before it and once it is over).
  StoreStep storeStep() const { return step_; }
  // How far the tag reading and the store have come together, from 0 to 1: the files
  // read, then the rows written, the indexes built, the commit and the log copied,
  // each weighed by the time it usually takes.
  double insertionProgress() const;
  QString folder() const { return folder_; }
  // The walk: the folder queue (List2) and the files found (List1), in walk order.
  const QStringList &folders() const { return queue_; }
  const QStringList &found() const { return found_; }
  // Rows read so far, in walk order: the table's fields but ID (nine music texts or
  // seven movie texts), the rating filled in by the store.
  const std::vector<QStringList> &rows() const { return rows_; }

private:
  bool pump();
  QStringList readRow(const QString &path);
  // Starts a step of the store: the pump runs once more; false when it cancelled.
  bool beginStep(StoreStep step);
  // Runs work on a thread of its own, calling the pump here meanwhile. A pump that
  // answers false stops the work (through the watch): false then, once the work has
  // ended. With cancellable false the pump's answers do not count. A failure of the
  // work is thrown here.
  bool aside(const std::function<void()> &work, bool cancellable = true);
  // The store's steps up to the commit; false when cancelled.
  bool writeRows(Db::Connection &cn);
  // The store's part of the progress, from 0 to 1.
  double storeProgress() const;

  Table table_;
  QString extension_;
  Pump pump_;
  QString libraryFile_;
  QString settingsFile_;
  Stage stage_ = Stage::Idle;
  QString folder_;
  QStringList queue_;
  QStringList found_;
  std::set<std::pair<quint64, quint64>> entered_;
  std::vector<QStringList> rows_;
  std::unique_ptr<Classe_Tag_Editor> tags_;
  // The store: its step, the watch on its connection, the rows written so far, and
  // clocks for the progress.
  StoreStep step_ = StoreStep::None;
  std::unique_ptr<Db::Watch> watch_;
  std::atomic<qint64> rowsWritten_{0};
  QElapsedTimer readingClock_, stepClock_;
  qint64 stepLooks_ = 0;
  double readingSeconds_ = 0;
  mutable double shownProgress_ = 0;
};
