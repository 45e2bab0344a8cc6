#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a small program (a shell script) and makes it executable by its owner;
// false when it could not be written.
inline bool writeExecutable(const QString &path, const QByteArray &text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
    return false;
  }
  f.close();
  return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}
