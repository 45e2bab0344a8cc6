#pragma once

#include "library/LibraryStatements.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class Classe_Tag_Editor;

// The scan that builds a library table from a folder tree, without any window:
//   walk      breadth first from the chosen folder, entering each folder once (by
//             device and inode, so links cannot loop it) and skipping those that
//             cannot be read; it collects every file with the extension, each
//             folder's files in name order before its subfolders are queued;
//   readTags  one tag reader for every file, one row per file;
//   store     in one transaction on a connection of its own: the table emptied and
//             the rows added through one prepared statement, ids 0 … F - 1 in walk
//             order, each row keeping the rating of the old row with the same path.
// Until the store commits, the table is as it was: a cancel or a failure leaves the
// old library whole. At every step (folder, file, row) the scan calls its pump,
// which lets the window run its events on a time budget; when the pump answers false
// the scan is cancelled (a store rolled back) and returns at once without touching
// anything more.
class LibraryScan {
public:
  using Table = LibraryStatements::Table;
  using Pump = std::function<bool()>;
  enum class Stage { Idle, Walking, Reading, Storing, Stored, Cancelled };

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
};
