/*
 * Converts between QDateTime, which counts milliseconds, and the system's timespec, and reads or
 * sets a path's times with calls that do not follow a link. Stamps take another route: stat
 * follows the link, and the times stay in whole nanoseconds, so changes within one millisecond can
 * still differ.
 */
#include "platform/system/FileTimes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace FileTimes {

namespace {

QDateTime fromTimespec(const timespec &t) {
  return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

timespec toTimespec(const QDateTime &time) {
  // An invalid time becomes UTIME_OMIT, which tells utimensat to leave that time alone.
  if (!time.isValid()) {
    return timespec{0, UTIME_OMIT};
  }
  const qint64 ms = time.toMSecsSinceEpoch();
  // Rounds down, since tv_nsec may not be negative: -1 ms gives second -1 and 999000000 ns, where
  // plain division would give second 0 and -1000000 ns.
  const qint64 seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  return timespec{static_cast<time_t>(seconds), static_cast<long>((ms - seconds * 1000) * 1000000)};
}

bool entryStat(const QString &path, struct stat &s) {
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &s) == 0;
}

} // namespace

QDateTime accessTime(const QString &path) {
  struct stat s {};
  return entryStat(path, s) ? fromTimespec(s.st_atim) : QDateTime();
}

QDateTime modificationTime(const QString &path) {
  struct stat s {};
  return entryStat(path, s) ? fromTimespec(s.st_mtim) : QDateTime();
}

bool setTimes(const QString &path, const QDateTime &access, const QDateTime &modification) {
  struct stat s {};
  if (!entryStat(path, s)) {
    return false;
  }
  const timespec times[2] = {toTimespec(access), toTimespec(modification)};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
         0;
}

std::optional<Stamp> stampOf(const QString &path) {
  struct stat s {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &s) != 0) {
    return std::nullopt;
  }
  const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec; };
  return Stamp{quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size), ns(s.st_mtim),
               ns(s.st_ctim)};
}

} // namespace FileTimes
