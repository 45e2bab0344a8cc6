#pragma once

#include <QDir>
#include <QFile>
#include <QThread>

// The threads of the process that read the library ahead, by the name they are given.
inline int readAheadThreads() {
  int n = 0;
  for (const QString &task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm("/proc/self/task/" + task + "/comm");
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "read-ahead") {
      ++n;
    }
  }
  return n;
}

// Waits up to 30 s for the reads begun to end (their threads gone); true when they did.
inline bool readAheadEnded() {
  for (int i = 0; i < 3000 && readAheadThreads() > 0; ++i) {
    QThread::msleep(10);
  }
  return readAheadThreads() == 0;
}
