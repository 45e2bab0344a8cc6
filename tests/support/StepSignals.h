#pragma once

#include "platform/system/FileReplace.h"

#include <QDir>
#include <QStringList>

#include <csignal>

// A replacement's step observers for a child process: one that ends it with SIGKILL and one that
// stops it with SIGSTOP at the step named, and the entries of a folder, hidden ones included.
namespace StepSignals {

inline FileReplace::Step at = FileReplace::Step::Created;

inline void killAt(FileReplace::Step s) {
  if (s == at) {
    ::raise(SIGKILL);
  }
}

inline void stopAt(FileReplace::Step s) {
  if (s == at) {
    ::raise(SIGSTOP);
  }
}

inline QStringList entries(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace StepSignals
