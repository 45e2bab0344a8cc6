#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace ZipArchive {

namespace {

struct Entry {
  zip_uint64_t index;
  QStringList parts; // path parts, no empty ones
  bool folder;
  quint32 unixMode;      // 0 when the archive does not say
  zip_uint64_t declared; // uncompressed size the archive declares
};

qint64 fileSystemFreeBytes(const QString &folder) {
  struct statvfs s {};
  if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0) {
    return 0;
  }
  return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
}

FreeSpaceQuery &freeSpaceQuery() {
  static FreeSpaceQuery query;
  return query;
}

bool matchesMask(const QString &fileName, const QString &mask) {
  if (mask.isEmpty() || mask == "*.*" || mask == "*") {
    return true;
  }
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                              QRegularExpression::CaseInsensitiveOption);
  return re.match(fileName).hasMatch();
}

// The entry's path parts, or false when the path could leave the target.
bool safeParts(const QString &name, QStringList &parts) {
  if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(':')) {
    return false;
  }
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c == QChar(0x7f)) {
      return false;
    }
  }
  parts = name.split('/', Qt::SkipEmptyParts);
  for (const QString &p : parts) {
    if (p == ".." || p == ".") {
      return false;
    }
  }
  return !parts.isEmpty();
}

bool insideFolder(const QString &path, const QString &folder) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return !canonical.isEmpty() && (canonical == folder || canonical.startsWith(folder + '/'));
}

// Copies one entry into a file: exactly the size the entry declares, never more.
bool writeEntry(zip_t *za, const Entry &entry, const QString &path) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(za, entry.index, 0),
                                                        zip_fclose);
  QFile out(path);
  if (!in || !out.open(QIODevice::WriteOnly)) {
    return false;
  }
  char buffer[64 * 1024];
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      return false;
    }
    if (n == 0) {
      break;
    }
    total += static_cast<zip_uint64_t>(n);
    if (total > entry.declared || out.write(buffer, n) != n) {
      return false;
    }
  }
  if (total != entry.declared || !out.flush()) {
    return false;
  }
  if (entry.unixMode & 0111) {
    out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                       QFileDevice::ExeOther);
  }
  return true;
}

// The nearest folder of the path, or of one of its parents, that exists.
QString nearestExistingFolder(QString path) {
  while (!QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path) {
      break;
    }
    path = parent;
  }
  return path;
}

// Moves what was unpacked in staging into root: first checks that every folder
// can take its place (an existing folder, or a link that stays inside root) and
// that no file would replace a folder, then moves. Existing files are replaced.
// When a move fails, the folders made for it go again, with what was moved there.
bool moveInto(const QString &staging, const QString &root) {
  QStringList folders, files;
  QDirIterator it(staging, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QString relative = QDir(staging).relativeFilePath(it.filePath());
    (it.fileInfo().isDir() ? folders : files) << relative;
  }
  folders.sort(); // parents before their children
  for (const QString &f : folders) {
    const QFileInfo there(root + '/' + f);
    if (there.exists() || there.isSymLink()) {
      if (!there.isDir() || !insideFolder(there.absoluteFilePath(), root)) {
        return false;
      }
    }
  }
  for (const QString &f : files) {
    const QFileInfo there(root + '/' + f);
    if (there.isDir() && !there.isSymLink()) {
      return false;
    }
  }
  QStringList made; // the outermost folders this move makes
  const auto undo = [&] {
    for (const QString &f : made) {
      QDir(root + '/' + f).removeRecursively();
    }
    return false;
  };
  for (const QString &f : folders) {
    const QString there = root + '/' + f;
    if (!QFileInfo(there).isDir()) {
      const bool inMade = std::any_of(made.cbegin(), made.cend(),
                                      [&](const QString &m) { return f.startsWith(m + '/'); });
      if (!inMade) {
        made << f;
      }
    }
    if (!QDir().mkpath(there)) {
      return undo();
    }
  }
  for (const QString &f : files) {
    // rename(2) replaces a file or a link at the place without following it.
    if (std::rename(QFile::encodeName(staging + '/' + f).constData(),
                    QFile::encodeName(root + '/' + f).constData()) != 0) {
      return undo();
    }
  }
  return true;
}

using OpenArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The archive opened for reading, its consistency checked; none when it cannot be.
OpenArchive openArchive(const QString &archive) {
  int error = 0;
  return OpenArchive(
      zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error),
      zip_discard);
}

} // namespace

void setFreeSpaceQuery(FreeSpaceQuery query) {
  freeSpaceQuery() = std::move(query);
}

bool entryNames(const QString &archive, QStringList &names) {
  names.clear();
  const OpenArchive za = openArchive(archive);
  if (!za) {
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char *raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw) {
      names.clear();
      return false;
    }
    names << QString::fromUtf8(raw);
  }
  return true;
}

bool extract(const QString &archive, const QString &mask, const QString &target, bool keepFolders) {
  const OpenArchive za = openArchive(archive);
  if (!za) {
    return false;
  }

  // Judge every entry before anything is written.
  QList<Entry> entries;
  qint64 declaredTotal = 0;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char *raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!raw || zip_stat_index(za.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
      return false;
    }
    const QString name = QString::fromUtf8(raw);
    Entry entry{index, {}, name.endsWith('/'), 0, stat.size};
    if (!safeParts(name, entry.parts)) {
      return false;
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za.get(), index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      const quint32 mode = attributes >> 16;
      const quint32 type = mode & S_IFMT;
      if (type != 0 && type != S_IFREG && type != S_IFDIR) {
        return false; // links, devices, pipes
      }
      entry.folder = entry.folder || type == S_IFDIR;
      entry.unixMode = mode;
    }
    if (!entry.folder && matchesMask(entry.parts.last(), mask)) {
      if (entry.declared > zip_uint64_t(std::numeric_limits<qint64>::max() - declaredTotal)) {
        return false;
      }
      declaredTotal += static_cast<qint64>(entry.declared);
    }
    entries << entry;
  }

  // The target's place: its real path when it exists.
  const QFileInfo targetInfo(target);
  const bool targetExists = targetInfo.exists();
  QString root = targetExists ? targetInfo.canonicalFilePath() : QString();
  if (root.isEmpty()) {
    const QString absolute = QDir::cleanPath(targetInfo.absoluteFilePath());
    const QString parent = QFileInfo(nearestExistingFolder(absolute)).canonicalFilePath();
    root = parent + '/' + QDir(parent).relativeFilePath(absolute);
  }
  // Measured on the file system the entries land on: the target's own, or that
  // of the folder it will be made in.
  const QString measured = targetExists ? root : nearestExistingFolder(root);
  // The outermost folder this call makes for the target, if any.
  const QString made =
      targetExists ? QString()
                   : measured + '/' + QDir(measured).relativeFilePath(root).section('/', 0, 0);
  const qint64 freeBytes =
      freeSpaceQuery() ? freeSpaceQuery()(measured) : fileSystemFreeBytes(measured);
  if (declaredTotal > freeBytes) {
    return false;
  }

  // The target is made only now, and must not be a link. The entries are staged in
  // a hidden folder inside it, so that moving them in never crosses file systems.
  if (!QDir().mkpath(root) || QFileInfo(root).canonicalFilePath() != root) {
    return false;
  }
  const auto unmade = [&] {
    if (!made.isEmpty()) {
      QDir(made).removeRecursively();
    }
    return false;
  };
  bool moved = false;
  {
    QTemporaryDir staging(root + "/.unpacking-XXXXXX");
    if (!staging.isValid()) {
      return unmade();
    }
    const QString stage = QFileInfo(staging.path()).canonicalFilePath();
    for (const Entry &entry : entries) {
      if (entry.folder) {
        if (keepFolders && !QDir().mkpath(stage + '/' + entry.parts.join('/'))) {
          return unmade();
        }
        continue;
      }
      if (!matchesMask(entry.parts.last(), mask)) {
        continue;
      }
      const QString relative = keepFolders ? entry.parts.join('/') : entry.parts.last();
      const QString path = stage + '/' + relative;
      if (!QDir().mkpath(QFileInfo(path).path()) || !writeEntry(za.get(), entry, path)) {
        return unmade();
      }
    }
    moved = moveInto(stage, root);
  }
  return moved || unmade();
}

} // namespace ZipArchive
