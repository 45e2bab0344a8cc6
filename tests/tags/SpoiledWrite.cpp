/*
 * Damages a tag rewrite's new file just after it is written. The constructor stores the folder and
 * the two byte strings and hooks spoil() into Gravacao_Segura; at the Written step spoil() looks
 * for the new file by name in the folder and among the process's open descriptors. All state is
 * global, so two instances must not overlap.
 */
#include "tags/SpoiledWrite.h"

#include "tags/Gravacao_Segura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

QString folder;
QByteArray from, to;
int spoiledFiles = 0;
int unnamedSpoiled = 0;

bool spoilFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) {
    return false;
  }
  const qsizetype at = f.readAll().indexOf(from);
  return at >= 0 && f.seek(at) && f.write(to) == to.size();
}

void spoil(Gravacao_Segura::Step step) {
  if (step != Gravacao_Segura::Step::Written) {
    return;
  }
  for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    if (name.contains(".tagwrite-") && spoilFile(folder + '/' + name)) {
      ++spoiledFiles;
    }
  }
  // A file made without a name shows among the open descriptors as "<folder>/#<inode> (deleted)".
  const QByteArray unnamed = QFile::encodeName(folder) + "/#";
  // System is needed because the links of deleted files dangle, and Files alone leaves dangling
  // links out.
  for (const QString &fd : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
    const QByteArray link = QFile::encodeName("/proc/self/fd/" + fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    const QByteArray t(target, n > 0 ? n : 0);
    if (t.startsWith(unnamed) && t.endsWith(" (deleted)") && spoilFile(QString::fromLatin1(link))) {
      ++spoiledFiles;
      ++unnamedSpoiled;
    }
  }
}

} // namespace

SpoiledWrite::SpoiledWrite(const QString &f, const QByteArray &de, const QByteArray &para,
                           NewFile newFile) {
  // The links under /proc show resolved paths, so a folder reached through a symbolic link would
  // not match them unresolved.
  folder = QFileInfo(f).canonicalFilePath();
  from = de;
  to = para;
  spoiledFiles = 0;
  unnamedSpoiled = 0;
  Gravacao_Segura::setUnnamedTemporaries(newFile == NewFile::AsSavesMakeIt);
  Gravacao_Segura::setStepObserver(spoil);
}

SpoiledWrite::~SpoiledWrite() {
  Gravacao_Segura::setStepObserver(nullptr);
  Gravacao_Segura::setUnnamedTemporaries(true);
}

int SpoiledWrite::spoiled() const {
  return spoiledFiles;
}

int SpoiledWrite::spoiledUnnamed() const {
  return unnamedSpoiled;
}
