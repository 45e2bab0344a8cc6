#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Db {
class Connection;
}

// The album folders of the music root and what an album's rows take from them.
namespace AlbumFolders {

// The album folders under a folder: its subfolders (links count as what they point
// to), less those whose names begin with "." and those marked hidden or system in
// user.DOSATTRIB, sorted by name ignoring case; each as the folder followed by the
// name. Nothing for an empty text or a folder that cannot be read.
QStringList list(const QString &folder);

// A folder and a name from the file system, joined by one "/".
QString join(const QString &folder, const QString &name);
// The last part of a path.
QString lastPart(const QString &path);
// The title of a file without a title tag: its name up to its last ".", or the
// whole name when it has none.
QString titleFromName(const QString &name);

// The library row of a file, found by its path compared exactly.
struct StoredSong {
  QString id;
  QString rating;
};
// Throws Db::Error.
std::optional<StoredSong> findSong(Db::Connection &cn, const QString &path);

} // namespace AlbumFolders
