#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Folder trees for the scan tests: short MP3s made by ffmpeg and tagged by mutagen.
namespace ScanTrees {

// One file of a tree: its path below the root and, for an MP3 with a tag, the
// ID3v2.3 text frames (TIT2, TPE1, TALB, TYER, TCON, COMM text) to write. Other
// files are copies of the tone without a tag, or empty when empty is set.
struct File {
  QString path;
  QJsonObject tags = {};
  bool empty = false;
};

// A short MP3 tone without a tag, made once.
QString tone();

// Writes the files below root (made with their folders), the tags in one mutagen run.
void make(const QString &root, const QList<File> &files);
// count empty files "<prefix>NNNNN.mp3" in folder.
void makeEmpty(const QString &folder, int count, const QString &prefix = QStringLiteral("e"));
// A tree of count tagged MP3s (copies of the tone, each with its own title, artist,
// album, year, genre and comment), in folders of 500, made once below the build
// folder and kept: "<n> files/Folder NNN/Track NNNNN.mp3".
QString taggedTree(int count);

// A folder (with its parents).
void mkdir(const QString &folder);

// Marks an entry with DOS attributes in user.DOSATTRIB; false when the file system
// keeps no such attribute.
bool markDos(const QString &path, unsigned attributes);

} // namespace ScanTrees
