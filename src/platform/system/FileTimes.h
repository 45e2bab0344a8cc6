#pragma once

#include <QDateTime>
#include <QString>

// Access and modification times of a file or folder. Each function acts on the
// entry itself: for a link, the link's own times, never its target's.
namespace FileTimes {

// The time, or an invalid one when the entry cannot be read.
QDateTime accessTime(const QString &path);
QDateTime modificationTime(const QString &path);

// Sets the times given as valid and leaves the others as they are. False when
// the entry does not exist or a time could not be set.
bool setTimes(const QString &path, const QDateTime &access, const QDateTime &modification);

} // namespace FileTimes
