/*
 * Reads one folder through a directory descriptor and sorts its entries into files with the wanted
 * extension and subfolders. Each entry passes from the cheapest test to the dearest: its first
 * character, its kind, its extension, then its attributes. The folder's device and inode come from
 * the same open descriptor, so they belong to the folder that is listed.
 */
#include "library/FolderListing.h"

#include "platform/system/FileAttributes.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderListing {

namespace {

bool lessIgnoringCase(const QString &a, const QString &b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// hasExtension on a name's bytes: an ASCII ending is compared as it stands, any other
// after decoding.
bool nameHasExtension(const char *name, const QString &extension) {
  // Looks at the last three bytes without decoding the name: "Song.MP3" gives "mp3". A byte of
  // 0x80 or more may be part of a longer character, so such a name is decoded first, as are short
  // names and extensions of another length.
  const std::size_t n = std::strlen(name);
  if (n >= 3 && extension.size() == 3) {
    bool ascii = true;
    bool same = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const unsigned char c = static_cast<unsigned char>(name[n - 3 + k]);
      const unsigned char lower = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
      ascii = ascii && c < 0x80;
      same = same && lower == extension[qsizetype(k)].unicode();
    }
    if (ascii) {
      return same;
    }
  }
  return hasExtension(QFile::decodeName(name), extension);
}

enum class Kind { Other, File, Folder };

// What the entry is, following a link.
Kind kindOf(int dirFd, const dirent *e) {
  // The type in the directory entry spares a stat call. Links, and file systems that report no
  // type, still need one.
  if (e->d_type == DT_REG) {
    return Kind::File;
  }
  if (e->d_type == DT_DIR) {
    return Kind::Folder;
  }
  if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) {
    return Kind::Other;
  }
  struct stat s {};
  // With flags 0 the call follows links, so it fails for a broken one, which then counts as Other.
  if (fstatat(dirFd, e->d_name, &s, 0) != 0) {
    return Kind::Other;
  }
  return S_ISREG(s.st_mode) ? Kind::File : S_ISDIR(s.st_mode) ? Kind::Folder : Kind::Other;
}

} // namespace

Entries list(const QString &folder, const QString &extension) {
  Entries out;
  const QByteArray local = QFile::encodeName(folder);
  const int fd = ::open(local.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return out;
  }
  struct stat self {};
  // Once fdopendir succeeds the stream owns fd and closedir closes it; the close below serves the
  // failure path alone.
  DIR *dir = fstat(fd, &self) == 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    ::close(fd);
    return out;
  }
  out.readable = true;
  out.device = self.st_dev;
  out.inode = self.st_ino;
  const QByteArray prefix = local.endsWith('/') ? local : local + '/';
  while (const dirent *e = readdir(dir)) {
    // This also drops "." and "..".
    if (e->d_name[0] == '.') {
      continue;
    }
    const Kind kind = kindOf(fd, e);
    if (kind == Kind::Other) {
      continue;
    }
    if (kind == Kind::File && !nameHasExtension(e->d_name, extension)) {
      continue;
    }
    const QString name = QFile::decodeName(e->d_name);
    // The path is built from the raw bytes, so a name that does not survive decoding is still
    // looked up correctly.
    if (FileAttributes::hiddenOrSystem(prefix + e->d_name)) {
      continue;
    }
    (kind == Kind::File ? out.files : out.folders) << name;
  }
  closedir(dir);
  std::sort(out.files.begin(), out.files.end(), lessIgnoringCase);
  std::sort(out.folders.begin(), out.folders.end(), lessIgnoringCase);
  return out;
}

bool hasExtension(const QString &name, const QString &extension) {
  return name.right(3).toLower() == extension;
}

QString withSlash(const QString &folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace FolderListing
