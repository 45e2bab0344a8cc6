#include "tags/SpoiledWrite.h"

#include "tags/Gravacao_Segura.h"

#include <QDir>
#include <QFile>

namespace {

QString folder;
QByteArray from, to;
int spoiledFiles = 0;

void spoil(Gravacao_Segura::Step step) {
  if (step != Gravacao_Segura::Step::Written) {
    return;
  }
  for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    QFile f(folder + '/' + name);
    if (!name.contains(".tagwrite-") || !f.open(QIODevice::ReadWrite)) {
      continue;
    }
    const qsizetype at = f.readAll().indexOf(from);
    if (at >= 0 && f.seek(at) && f.write(to) == to.size()) {
      ++spoiledFiles;
    }
  }
}

} // namespace

SpoiledWrite::SpoiledWrite(const QString &f, const QByteArray &de, const QByteArray &para) {
  folder = f;
  from = de;
  to = para;
  spoiledFiles = 0;
  Gravacao_Segura::setUnnamedTemporaries(false);
  Gravacao_Segura::setStepObserver(spoil);
}

SpoiledWrite::~SpoiledWrite() {
  Gravacao_Segura::setStepObserver(nullptr);
  Gravacao_Segura::setUnnamedTemporaries(true);
}

int SpoiledWrite::spoiled() const {
  return spoiledFiles;
}
