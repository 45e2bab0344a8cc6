#include "ScanTrees.h"

#include "support/MediaFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <sys/xattr.h>

namespace ScanTrees {

namespace {

QJsonArray frames(const QJsonObject &tags) {
  QJsonArray out;
  for (auto it = tags.begin(); it != tags.end(); ++it) {
    QJsonObject args{{"encoding", 1}, {"text", QJsonArray{it.value().toString()}}};
    if (it.key() == "COMM") {
      args.insert("lang", "eng");
      args.insert("desc", "");
    }
    out.append(QJsonArray{it.key(), args});
  }
  return out;
}

} // namespace

QString tone() {
  return Aux::mp3("scan-tone.mp3", {"-b:a", "32k"}, 0.2, 22050, 1);
}

void mkdir(const QString &folder) {
  ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
}

void make(const QString &root, const QList<File> &files) {
  QJsonObject tagged;
  for (const File &f : files) {
    const QString target = root + '/' + f.path;
    mkdir(QFileInfo(target).path());
    if (f.empty) {
      QFile out(target);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << target.toStdString();
    } else {
      ASSERT_TRUE(QFile::copy(tone(), target)) << target.toStdString();
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!f.tags.isEmpty()) {
      tagged.insert(target, frames(f.tags));
    }
  }
  if (!tagged.isEmpty()) {
    Aux::mutagenEscreverVarios(3, tagged);
  }
}

void makeEmpty(const QString &folder, int count, const QString &prefix) {
  mkdir(folder);
  for (int i = 0; i < count; ++i) {
    QFile f(folder + '/' + prefix + QStringLiteral("%1.mp3").arg(i, 5, 10, QChar('0')));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
}

bool markDos(const QString &path, unsigned attributes) {
  const QByteArray value = "0x" + QByteArray::number(attributes, 16);
  return setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value.constData(),
                  std::size_t(value.size()), 0) == 0;
}

} // namespace ScanTrees
