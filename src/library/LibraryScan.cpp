#include "library/LibraryScan.h"

#include "core/Module_INI.h"
#include "library/FolderListing.h"
#include "library/LibraryFile.h"
#include "platform/db/Connection.h"
#include "tags/Classe_Tag_Editor.h"

#include <QHash>

namespace {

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
  rows_.clear();
  rows_.reserve(std::size_t(found_.size()));
  for (const QString &path : found_) {
    if (!pump()) {
      return false;
    }
    rows_.push_back(readRow(path));
  }
  return true;
}

bool LibraryScan::store() {
  stage_ = Stage::Storing;
  if (!pump()) {
    return false;
  }
  Db::Connection cn;
  LibraryFile::open(cn, libraryFile_);
  cn.BeginTrans();
  const auto rollBack = [&] {
    try {
      cn.RollbackTrans();
    } catch (...) {
      // The failed statement may have ended the transaction already.
    }
    for (QStringList &row : rows_) {
      row.last() = QStringLiteral("0");
    }
  };
  try {
    const QHash<QString, QString> ratings = LibraryStatements::ratingsByPath(cn, table_);
    LibraryStatements::emptyTable(cn, table_);
    // The indexes are made again over the new rows, faster than kept row by row.
    LibraryFile::dropIndexes(cn, LibraryStatements::tableName(table_));
    {
      LibraryStatements::RowInserter inserter(cn, table_);
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!pump()) {
          rollBack();
          return false;
        }
        QStringList &row = rows_[i];
        row.last() = ratings.value(row.first(), QStringLiteral("0"));
        inserter.insert(row, qint64(i));
      }
    }
    LibraryFile::createIndexes(cn);
    cn.CommitTrans();
  } catch (...) {
    rollBack();
    throw;
  }
  cn.Close();
  if (table_ == Table::Music && !rows_.empty() && !settingsFile_.isEmpty()) {
    Module_INI::Escrever_INI(QStringLiteral("Library"), QStringLiteral("Location_Of_Albuns"),
                             FolderListing::withSlash(folder_), settingsFile_);
  }
  stage_ = Stage::Stored;
  return true;
}

bool LibraryScan::run(const QString &folder) {
  return walk(folder) && readTags() && store();
}
