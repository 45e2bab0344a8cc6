#include "platform/system/FolderTree.h"

#include <QFile>

#include <cerrno>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderTree {

namespace {

int removeEntry(const char *path, const struct stat *, int type, struct FTW *) {
  // Children come before their folder (FTW_DEPTH); links are not followed (FTW_PHYS).
  if (type == FTW_DP || type == FTW_DNR) {
    ::rmdir(path);
  } else {
    ::unlink(path);
  }
  return 0; // go on past what could not be deleted
}

} // namespace

bool remove(const QString &folder) {
  if (folder.isEmpty()) {
    return false;
  }
  const QByteArray path = QFile::encodeName(folder);
  struct stat s {};
  if (::lstat(path.constData(), &s) != 0) {
    return errno == ENOENT;
  }
  if (!S_ISDIR(s.st_mode) && !S_ISLNK(s.st_mode)) {
    return false;
  }
  ::nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
  return ::lstat(path.constData(), &s) != 0 && errno == ENOENT;
}

} // namespace FolderTree
