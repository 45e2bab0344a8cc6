/*
 * Builds the folder trees the scan tests walk. make creates every file first, as an empty file or
 * a copy of one short tone, and then hands the collected tags to a single tagging call. taggedTree
 * takes another path for large counts: it encodes the tag bytes here and writes them in front of
 * the tone's audio. Failures are reported through gtest, and an ASSERT leaves only the helper it
 * stands in, not the calling test.
 */
#include "ScanTrees.h"

#include "support/MediaFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <cstdio>

#include <sys/xattr.h>
#include <unistd.h>

namespace ScanTrees {

namespace {

// Turns {"TIT2": "Bee"} into [["TIT2", {"encoding": 1, "text": ["Bee"]}]]; a comment frame also
// gets its language and an empty description.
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

// An ID3v2.3 tag of Latin-1 text frames.
QByteArray id3(const QList<QPair<QByteArray, QByteArray>> &frames) {
  QByteArray body;
  for (const auto &[id, text] : frames) {
    // The lengths are explicit because the prefix holds null bytes, at which a plain C string
    // would end.
    const QByteArray data = id == "COMM" ? QByteArray("\0eng\0", 5) + text : '\0' + text;
    body += id;
    for (int shift = 24; shift >= 0; shift -= 8) {
      body += char((data.size() >> shift) & 0xFF);
    }
    body += QByteArray(2, '\0');
    body += data;
  }
  QByteArray tag("ID3\x03\x00\x00", 6);
  // Unlike the frame sizes above, the tag size carries seven bits per byte and leaves out the
  // ten-byte header: a body of 300 bytes is written as 00 00 02 2C.
  for (int shift = 21; shift >= 0; shift -= 7) {
    tag += char((body.size() >> shift) & 0x7F);
  }
  return tag + body;
}

constexpr int kPerFolder = 500;

} // namespace

QString taggedTree(int count) {
  const QString root = QStringLiteral(CORVIDANE_BUILD_TEST_DATA "/%1 files").arg(count);
  // An existing tree is reused by its name alone, so a change to the tags written below shows only
  // once that folder is deleted.
  if (QFileInfo::exists(root)) {
    return root;
  }
  // Made aside and moved in whole, so that suites running at once never see half a tree.
  const QString part = root + QStringLiteral(".part%1").arg(getpid());
  QDir(part).removeRecursively();
  QFile tone(ScanTrees::tone());
  EXPECT_TRUE(tone.open(QIODevice::ReadOnly));
  const QByteArray audio = tone.readAll();
  for (int i = 0; i < count; ++i) {
    // With 500 files per folder, file 1234 lands in "Folder 002" as "Track 01234.mp3".
    const QString folder =
        QStringLiteral("%1/Folder %2").arg(part).arg(i / kPerFolder, 3, 10, QChar('0'));
    if (i % kPerFolder == 0) {
      mkdir(folder);
    }
    const QByteArray n = QByteArray::number(i);
    QFile f(QStringLiteral("%1/Track %2.mp3").arg(folder).arg(i, 5, 10, QChar('0')));
    if (!f.open(QIODevice::WriteOnly)) {
      ADD_FAILURE() << f.fileName().toStdString();
      return root;
    }
    f.write(id3({{"TIT2", "Title number " + n},
                 {"TPE1", "Artist " + QByteArray::number(i / 100)},
                 {"TALB", "Album " + QByteArray::number(i / 10)},
                 {"TYER", "2001"},
                 {"TCON", "Rock"},
                 {"COMM", "A comment " + n}}) +
            audio);
  }
  if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(root).constData()) != 0) {
    QDir(part).removeRecursively(); // another suite made it meanwhile
  }
  return root;
}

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
      // QFile::copy never overwrites, so a path that already exists fails here.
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
  // The value is stored as hexadecimal text: 0x2 | 0x10 becomes "0x12".
  const QByteArray value = "0x" + QByteArray::number(attributes, 16);
  return setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value.constData(),
                  std::size_t(value.size()), 0) == 0;
}

} // namespace ScanTrees
