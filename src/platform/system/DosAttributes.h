#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The DOS attributes hidden, system and archive, kept in the extended attribute
// user.DOSATTRIB as "0x" and a hexadecimal number (the form Samba writes).
namespace DosAttributes {

enum : unsigned { ReadOnly = 0x1, Hidden = 0x2, System = 0x4, Archive = 0x20 };

// The attributes stored for the entry (a link's target), 0 when none are stored or
// they cannot be read.
unsigned read(const QByteArray &localPath);
inline unsigned read(const QString &path) {
  return read(QFile::encodeName(path));
}

// True when the entry is marked hidden or system.
inline bool hiddenOrSystem(const QByteArray &localPath) {
  return (read(localPath) & (Hidden | System)) != 0;
}

} // namespace DosAttributes
