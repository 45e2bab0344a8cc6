/*
 * Builds a program folder in a temporary directory and points the global program path at it until
 * destruction. As that path is shared by the whole process, only one object should live at a time.
 */
#include "support/TempProgramFolder.h"

#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder(bool withShipped) {
  const QString shipped = QStringLiteral(CORVIDANE_SOURCE_DIR "/resources/program");
  // The folders come first, since copying a file does not make its parent.
  for (const char *sub : {"Options", "Languages", "Components", "Library", "Library/Playlist",
                          "Programs", "Downloads"}) {
    QDir().mkpath(file(sub));
  }
  if (withShipped) {
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString src = it.next();
      // Keeps the layout: Options/Properties.ini under the shipped folder becomes
      // Options/Properties.ini here.
      const QString rel = QDir(shipped).relativeFilePath(src);
      if (QFileInfo(src).fileName() != ".keep") {
        QFile::copy(src, file(rel));
      }
    }
  }
  ProgramFolder::setPath(path());
}

TempProgramFolder::~TempProgramFolder() {
  // Runs before dir_ is destroyed, so the path is cleared while the folder still exists.
  ProgramFolder::setPath({});
}

QString TempProgramFolder::file(const QString &relative) const {
  return ProgramFolder::join(path(), relative);
}

void TempProgramFolder::write(const QString &relative, const QByteArray &bytes) const {
  const QString target = file(relative);
  QDir().mkpath(QFileInfo(target).path());
  QFile f(target);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(bytes);
  }
}

QByteArray TempProgramFolder::read(const QString &relative) const {
  QFile f(file(relative));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
