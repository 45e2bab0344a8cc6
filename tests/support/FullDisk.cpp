/*
 * Makes writes fail for want of room, in one of two ways, by whether the mount succeeds. The
 * constructor copies the folder into memory, mounts a tmpfs over it, writes the copy back and
 * fills the rest; otherwise it lowers the file size limit, which holds for the whole process and
 * not just the folder. The destructor undoes whichever was done.
 */
#include "support/FullDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

// The subfolders and files of a folder, by their path in it.
struct Contents {
  QStringList folders;
  QMap<QString, QByteArray> files;
  // Starts with 64 KiB to spare, and each entry adds 4 KiB: a single file of 10 bytes gives 65536
  // + 10 + 4096 = 69642.
  qint64 size = 64 * 1024;
};

Contents contentsOf(const QString &folder) {
  Contents contents;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(folder).relativeFilePath(path);
    QFile f(path);
    if (it.fileInfo().isDir()) {
      contents.folders << relative;
    } else if (f.open(QIODevice::ReadOnly)) {
      contents.files.insert(relative, f.readAll());
      contents.size += f.size();
    }
    contents.size += 4096;
  }
  return contents;
}

} // namespace

FullDisk::FullDisk(const QString &folder, qint64 free) : folder_(folder) {
  // Read before the mount, which hides the folder's own files.
  const Contents contents = contentsOf(folder);
  const QByteArray options = "size=" + QByteArray::number(contents.size + free);
  mounted_ =
      ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
  if (mounted_) {
    for (const QString &sub : contents.folders) {
      QDir(folder).mkpath(sub);
    }
    for (auto f = contents.files.cbegin(); f != contents.files.cend(); ++f) {
      const QString path = QDir(folder).filePath(f.key());
      QFile out(path);
      EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(f.value()) == f.value().size())
          << path.toStdString();
    }
    // The rest of the space, to the last byte a file can take, or to what is left free.
    QFile filler(QDir(folder).filePath(".filler"));
    // Unbuffered, so that a write meets the full disk at once instead of landing in a buffer.
    EXPECT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    if (free > 0) {
      struct statvfs disk {};
      ::statvfs(QFile::encodeName(folder).constData(), &disk);
      // With 100 blocks of 4096 available and free at 8192, fill is 401408: 98 blocks are written.
      qint64 fill = qint64(disk.f_bavail) * qint64(disk.f_frsize) - free;
      EXPECT_GE(fill, 0) << "less room than asked for";
      for (; fill >= block.size() && filler.write(block) > 0; fill -= block.size()) {
      }
      return;
    }
    while (filler.write(block) > 0) {
    }
    for (const QByteArray byte(1, 'f'); filler.write(byte) > 0;) {
    }
    return;
  }
  ::getrlimit(RLIMIT_FSIZE, &limit_);
  xfsz_ = ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending us
  // The hard limit stays, so the destructor can raise the soft one again without privileges.
  const struct rlimit full { 1, limit_.rlim_max };
  ::setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk() {
  if (mounted_) {
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  } else {
    ::setrlimit(RLIMIT_FSIZE, &limit_);
    ::signal(SIGXFSZ, xfsz_);
  }
}
