#include "library/LibraryFolder.h"

#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"

#include <QFileInfo>

#include <algorithm>

namespace LibraryFolder {

namespace {

// About what a new library file, its log and its index take: both tables and their indexes, a
// page each.
constexpr qint64 kNewLibraryBytes = 512 * 1024;

} // namespace

QString path() {
  return ProgramFolder::file(QStringLiteral("Library"));
}

int tryWrite() {
  if (!QFileInfo(path()).isDir()) {
    return 0;
  }
  const QString database = LibraryFile::path();
  if (const int error =
          FileReplace::tryWrite(database, std::max(QFileInfo(database).size(), kNewLibraryBytes))) {
    return error;
  }
  // The room the database's try found serves the list, which is on the same disk.
  if (const int error = FileReplace::tryWrite(LibraryGrids::nowPlayingFile(), 0)) {
    return error;
  }
  const QString playlists = ProgramFolder::file(QStringLiteral("Library/Playlist"));
  return QFileInfo(playlists).isDir() ? FileReplace::tryWriteIn(playlists, 0) : 0;
}

} // namespace LibraryFolder
