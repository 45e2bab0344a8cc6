#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Access and modification times of a file or folder. Each function acts on the
// entry itself: for a link, the link's own times, never its target's.
namespace FileTimes {

// The time, or an invalid one when the entry cannot be read.
QDateTime accessTime(const QString &path);
QDateTime modificationTime(const QString &path);

// Sets the times given as valid and leaves the others as they are. False when
// the entry does not exist or a time could not be set.
bool setTimes(const QString &path, const QDateTime &access, const QDateTime &modification);

// One state of a file (a link followed): the file itself, its size and its change
// times in nanoseconds. Two equal stamps: the file was neither replaced nor written
// between them.
struct Stamp {
  quint64 device = 0, inode = 0;
  qint64 size = 0;
  qint64 modified = 0, changed = 0;
  bool operator==(const Stamp &) const = default;
};
// None when the file cannot be read.
std::optional<Stamp> stampOf(const QString &path);

} // namespace FileTimes
