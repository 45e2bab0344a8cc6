/*
 * Makes a folder refuse writes, by a read-only mount or else by permissions, then tests the result
 * with a probe file. The destructor undoes whichever way was taken.
 */
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/mount.h>

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : folder_(folder) {
  const QByteArray path = QFile::encodeName(folder);
  if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0) {
    // A bind mount ignores the read-only flag when first made, so a remount has to set it. If that
    // fails, the bind is detached and permissions are used.
    mounted_ =
        ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    if (!mounted_) {
      ::umount2(path.constData(), MNT_DETACH);
    }
  }
  if (!mounted_) {
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      folders_ << it.next();
    }
    folders_ << folder;
    for (const QString &f : folders_) {
      QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner);
    }
  }
  QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
  holds_ = !probe.open(QIODevice::WriteOnly);
  if (!holds_) {
    probe.remove();
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (mounted_) {
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }
  // The list is empty when the mount held.
  for (const QString &f : folders_) {
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}
