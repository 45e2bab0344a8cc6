#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// Reads and writes one key of a private-profile INI file, with the rules of the
// Windows profile functions: names compared without regard to case, blanks around
// names and values ignored, a value wholly in matching quotes returned without them,
// anything missing read as the empty text. Files are read as FileText tells their text;
// CR LF, LF or CR alone each end a line. A write keeps every other byte of a file in
// Windows-1252 or in UTF-8 behind the mark, but for CR LF in place of each CR alone; a file
// in a form the program does not write (UTF-8 without the mark, alone or among lines of
// Windows-1252; UTF-16) gets its whole text anew, as FileText::encode writes it, every other
// key as it was.
namespace PrivateProfile {

QString getString(const QString &section, const QString &key, const QString &file);
// Whether the section of the file holds the key (its value may be empty).
bool hasKey(const QString &section, const QString &key, const QString &file);
// Whether a file's bytes hold a header of the section, as the reader finds one.
bool holdsSection(const QByteArray &bytes, const QString &section);

// Replaces the key in place, or adds it at the end of its section, or adds the
// section at the end of the file; creates the file when its folder exists. A value
// that Windows-1252 cannot hold, or whose line there would read as UTF-8, turns the whole
// file into UTF-8 behind the mark. A value the key already holds leaves the file
// untouched; a file written ends with a line end.
// Answers false when the file could not be read whole or written to its end, when it is
// no whole text (UTF-16 with an odd byte or a lone surrogate), or when a text cannot
// stand in a line as it is (a line break, a NUL, a lone surrogate): the file then stays
// byte for byte as it was.
bool writeString(const QString &section, const QString &key, const QString &value,
                 const QString &file);

struct Entry {
  QString section;
  QString key;
  QString value;
};
// Writes the keys in order as writeString would, in one replacement of the file: after
// a failure or a crash the file holds all of them or none. No replacement when no value
// changes.
bool writeStrings(const std::vector<Entry> &entries, const QString &file);

// A file read once for many reads, each by the rules of getString. A missing file
// reads as empty.
class Snapshot {
public:
  explicit Snapshot(const QString &file);
  // A file's bytes, read as the file would be.
  static Snapshot ofBytes(const QByteArray &bytes);
  QString getString(const QString &section, const QString &key) const;
  // Whether every key of the other, in its section, is here (its value may differ).
  bool holdsEveryKeyOf(const Snapshot &other) const;

private:
  Snapshot() = default;
  void read(const QByteArray &bytes);

  // Sections and keys by their case-folded names; the first of a name holds.
  QHash<QString, QHash<QString, QString>> sections_;
};

} // namespace PrivateProfile
