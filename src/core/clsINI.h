#pragma once

#include "core/clsSection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// An INI text document in memory: an ordered list of named sections and the name of
// its file. Parsed from text, printed to text, read from and written to a file.
// Files are written as Windows-1252 text with CR LF line ends, or UTF-8 behind the
// byte-order mark when their text does not fit Windows-1252 or would not read back from it,
// and read in every form FileText tells.
class clsINI {
public:
  using SectionPtr = std::shared_ptr<clsSection>;

  // False, and nothing changes, when a section of that name exists; otherwise the
  // section object itself is appended under SectionKey.
  bool AddSection(const QString &SectionKey, SectionPtr cSection);
  // By position 1..Count (none for any other number).
  SectionPtr Section(int vntIndex);
  // By name, without regard to case; a missing name gets a new empty section.
  SectionPtr Section(const QString &vntKey);
  SectionPtr Section(const char *vntKey) { return Section(QString::fromUtf8(vntKey)); }
  bool SectionExists(const QString &sKey) const;
  QStringList SectionKeys() const;
  QString Value(const QString &sSection, const QString &sItem);
  void setValue(const QString &sSection, const QString &sItem, const QString &sValue);
  int Count() const { return int(sections_.size()); }
  QString filename() const { return filename_; }
  void setFilename(const QString &name) { filename_ = name; }
  void Remove(int vntIndex);
  void Remove(const QString &vntKey);
  void Remove(const char *vntKey) { Remove(QString::fromUtf8(vntKey)); }

  // The sections in order (the document's enumeration).
  std::vector<SectionPtr> Sections() const;

  // Parses TheData into the document; returns the duplicate-section message or "".
  QString FromString(const QString &TheData, bool bAppend);
  // Reads and parses a file: 0 when done, 53 for a missing file, else the number of
  // the file error.
  int Load(const QString &sName, bool bAppend);
  // An item that a reader takes from the file itself: its section, and its key and
  // value as bytes of the file's text as read (Windows-1252, or UTF-8 with utf8).
  struct RawItem {
    SectionPtr section;
    QByteArrayView key;
    QByteArrayView value;
  };
  // What such a reader takes: the items of the sections named section (without regard
  // to case) whose key wants accepts. They stay out of the document and are added to
  // items in the order of the file; bytes holds the file's text as read (FileText::read),
  // which the views point into.
  struct RawItems {
    QString section;
    bool (*wants)(QByteArrayView key) = nullptr;
    std::vector<RawItem> items;
    QByteArray bytes;
    bool utf8 = false; // the file's text is UTF-8
  };
  // Load, with the items raw asks for left to it.
  int Load(const QString &sName, bool bAppend, RawItems &raw);
  // The same without a window, so that it may run on any thread: the texts of the
  // boxes Load would show go into messages, in their order.
  int Load(const QString &sName, bool bAppend, RawItems &raw, QStringList &messages);
  // Whether the last Load or FromString took in its whole text: false after a file that could
  // not be read, a parse that stopped or a section met twice.
  bool ReadWhole() const { return readWhole_; }
  QString ToString() const;
  // Writes the generated header and the document: 0 when done (an empty document
  // writes nothing), 53 without a file name, else the number of the file error (61
  // for a full disk), and the old file then stays byte for byte as it was.
  int Save(const QString &sName, const QString &sApplication);
  void Clone(const clsINI &cINI);

  // File error numbers.
  static constexpr int Erro_Ficheiro_Nao_Encontrado = 53;

private:
  SectionPtr CreateSection(const QString &name);
  // Parses size characters (QChar, or bytes of Windows-1252 text or with utf8 of
  // UTF-8 text); with lfEnds a LF alone ends a line as CR LF does. A parse that stops
  // shows its box, or adds its text to boxes when given.
  template <class Char>
  QString parse(const Char *data, qsizetype size, bool lfEnds, bool bAppend,
                RawItems *raw = nullptr, QStringList *boxes = nullptr, bool utf8 = false);
  int position(const QString &registered) const;

  struct Entry {
    QString name;
    SectionPtr section;
  };
  std::vector<Entry> sections_;
  QString filename_;
  bool readWhole_ = true;
};

// True when path names a plain file that is neither hidden nor a system file (the
// DOS attributes kept in the extended attribute user.DOSATTRIB).
bool plainFileExists(const QString &path);
