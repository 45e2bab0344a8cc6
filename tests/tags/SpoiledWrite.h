#pragma once

#include <QByteArray>
#include <QString>

// While one lives, each tag rewrite in the folder has the first `from` of its new file replaced
// by `to` (as long) once the file is written and before it is read back: a new file that does not
// read as it was written. The new file is made as saves make it (unnamed, where the folder's
// file system allows), or under a name when asked.
class SpoiledWrite {
public:
  enum class NewFile { AsSavesMakeIt, Named };

  SpoiledWrite(const QString &folder, const QByteArray &from, const QByteArray &to,
               NewFile newFile = NewFile::AsSavesMakeIt);
  ~SpoiledWrite();
  SpoiledWrite(const SpoiledWrite &) = delete;
  SpoiledWrite &operator=(const SpoiledWrite &) = delete;

  // How many new files were spoiled, and how many of them had no name.
  int spoiled() const;
  int spoiledUnnamed() const;
};
