#include "library/LibraryFolder.h"

#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace LibraryFolder {

namespace {

// The bytes of the plain files in a folder (0 when it is missing).
qint64 filesSize(const QString &folder) {
  qint64 bytes = 0;
  for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
    bytes += file.size();
  }
  return bytes;
}

} // namespace

QString path() {
  return ProgramFolder::file(QStringLiteral("Library"));
}

int tryWrite() {
  if (!QFileInfo(path()).isDir()) {
    return 0;
  }
  const QString playlists = ProgramFolder::file(QStringLiteral("Library/Playlist"));
  // The database changes in place; the lists are written anew beside the old ones. All of it is
  // on Library's disk.
  const qint64 room =
      kSessionLogBytes + QFileInfo(LibraryGrids::nowPlayingFile()).size() + filesSize(playlists);
  if (const int error = FileReplace::tryWrite(LibraryFile::path(), room)) {
    return error;
  }
  if (const int error = FileReplace::tryWrite(LibraryGrids::nowPlayingFile(), 0)) {
    return error;
  }
  return QFileInfo(playlists).isDir() ? FileReplace::tryWriteIn(playlists, 0) : 0;
}

} // namespace LibraryFolder
