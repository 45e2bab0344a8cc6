#pragma once

#include <QByteArray>
#include <QString>

// While one lives, each tag rewrite in the folder has the first `from` of its new file replaced
// by `to` (as long) once the file is written and before it is read back: a new file that does not
// read as it was written. The new files are made under a name meanwhile, so that it finds them.
class SpoiledWrite {
public:
  SpoiledWrite(const QString &folder, const QByteArray &from, const QByteArray &to);
  ~SpoiledWrite();
  SpoiledWrite(const SpoiledWrite &) = delete;
  SpoiledWrite &operator=(const SpoiledWrite &) = delete;

  // How many new files were spoiled.
  int spoiled() const;
};
