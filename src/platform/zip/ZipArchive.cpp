#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace ZipArchive {

namespace {

struct Entry {
  zip_uint64_t index;
  QStringList parts; // path parts, no empty ones
  bool folder;
  quint32 unixMode; // 0 when the archive does not say
};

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

} // namespace

bool extract(const QString &archive, const QString &mask, const QString &target, bool keepFolders) {
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> za(
      zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error),
      zip_discard);
  if (!za) {
    return false;
  }

  // Judge every entry before anything is written.
  QList<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char *raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
    if (!raw) {
      return false;
    }
    const QString name = QString::fromUtf8(raw);
    Entry entry{index, {}, name.endsWith('/'), 0};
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
    entries << entry;
  }

  if (!QDir().mkpath(target)) {
    return false;
  }
  const QString root = QFileInfo(target).canonicalFilePath();
  if (root.isEmpty()) {
    return false;
  }

  bool ok = true;
  for (const Entry &entry : entries) {
    if (entry.folder) {
      if (keepFolders) {
        const QString folder = root + '/' + entry.parts.join('/');
        if (!QDir().mkpath(folder) || !insideFolder(folder, root)) {
          ok = false;
        }
      }
      continue;
    }
    if (!matchesMask(entry.parts.last(), mask)) {
      continue;
    }
    const QString relative = keepFolders ? entry.parts.join('/') : entry.parts.last();
    const QString path = root + '/' + relative;
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder) || !insideFolder(folder, root)) {
      ok = false;
      continue;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(za.get(), entry.index, 0),
                                                          zip_fclose);
    // An existing link is replaced, not followed; the file is written beside and
    // renamed into place.
    if (QFileInfo(path).isSymLink()) {
      QFile::remove(path);
    }
    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    if (!in || !out.open(QIODevice::WriteOnly)) {
      ok = false;
      continue;
    }
    char buffer[64 * 1024];
    bool written = true;
    for (;;) {
      const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
      if (n < 0) {
        written = false;
        break;
      }
      if (n == 0) {
        break;
      }
      if (out.write(buffer, n) != n) {
        written = false;
        break;
      }
    }
    if (!written) {
      out.cancelWriting();
      out.commit();
      ok = false;
      continue;
    }
    if (!out.commit()) {
      ok = false;
    } else if (entry.unixMode & 0111) {
      QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                      QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
  }
  return ok;
}

} // namespace ZipArchive
