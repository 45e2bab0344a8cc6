#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// What a write of a file would change: its bytes, its inode (a replacing rename) and its
// modification and change times.
struct FileState {
  QByteArray bytes;
  struct stat st {};
  explicit FileState(const QString &path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      bytes = f.readAll();
    }
    ::stat(QFile::encodeName(path).constData(), &st);
  }
  bool operator==(const FileState &o) const {
    return bytes == o.bytes && st.st_ino == o.st.st_ino &&
           st.st_mtim.tv_sec == o.st.st_mtim.tv_sec && st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec &&
           st.st_ctim.tv_sec == o.st.st_ctim.tv_sec && st.st_ctim.tv_nsec == o.st.st_ctim.tv_nsec;
  }
};
