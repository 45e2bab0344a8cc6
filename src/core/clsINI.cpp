/*
 * Parses INI text into an ordered list of shared sections and turns that list back into text. A
 * file load goes through the checks, the byte read and the text detection before it reaches the
 * parser, while text already in memory enters the same parser directly. Each entry holds a
 * registered name beside the section's own key, and lookups use one or the other, so code that
 * adds or removes sections has to consider both. A load's number tells only whether the file could
 * be read; whether its content was taken whole is kept apart in readWhole_.
 */
#include "core/clsINI.h"

#include "core/Module_Geral.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileReplace.h"
#include "platform/text/FileText.h"
#include "platform/text/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const QString kParseError = QStringLiteral("Ocorreu um erro ao carregar os dados da biblioteca.");

// The runtime's numbers of the file errors.
int errorNumber(QFileDevice::FileError e) {
  switch (e) {
  case QFileDevice::NoError:
    return 0;
  case QFileDevice::PermissionsError:
    return 70; // Permission denied
  case QFileDevice::ResourceError:
    return 61; // Disk full
  case QFileDevice::ReadError:
  case QFileDevice::WriteError:
    return 57; // Device I/O error
  default:
    return 75; // Path/File access error
  }
}

// The runtime's number of a failed write's system error.
int systemErrorNumber(int error) {
  // Zero must stay zero: Save returns this number as its own result, where 0 means success.
  switch (error) {
  case 0:
    return 0;
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    return 61; // Disk full
  case EACCES:
  case EPERM:
  case EROFS:
    return 70; // Permission denied
  case EIO:
    return 57; // Device I/O error
  case ENOENT:
  case ENOTDIR:
    return 76; // Path not found
  default:
    return 75; // Path/File access error
  }
}

// A parse that stops: the one-character header "[" or a refused key.
struct ParseError {};

} // namespace

bool plainFileExists(const QString &path) {
  if (path.isEmpty()) {
    return false;
  }
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    return false;
  }
  // Attributes that cannot be read do not rule the file out; only a known hidden or system flag
  // does, and Load then answers as for an absent file.
  const std::optional<unsigned> attributes = FileAttributes::get(path);
  return !attributes || (*attributes & (FileAttributes::Hidden | FileAttributes::System)) == 0;
}

// Compares the name given at registration, ignoring case, whereas SectionExists compares the
// section's current key. Gives -1 when nothing matches.
int clsINI::position(const QString &registered) const {
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].name.compare(registered, Qt::CaseInsensitive) == 0) {
      return int(i);
    }
  }
  return -1;
}

// Refuses a name taken either as a registered name or as a key. Refusing null also matters because
// the loops over sections_ dereference each pointer unchecked.
bool clsINI::AddSection(const QString &SectionKey, SectionPtr cSection) {
  if (SectionExists(SectionKey) || position(SectionKey) >= 0 || !cSection) {
    return false;
  }
  sections_.push_back({SectionKey, std::move(cSection)});
  return true;
}

// The index counts from 1, so 1 gives sections_[0]; 0 or anything above Count() gives null.
clsINI::SectionPtr clsINI::Section(int vntIndex) {
  if (vntIndex < 1 || vntIndex > Count()) {
    return nullptr;
  }
  return sections_[size_t(vntIndex - 1)].section;
}

// A lookup that finds nothing adds an empty section, which ToString would then write as a bare
// header. Callers that only want to read should test SectionExists first, as Value does.
clsINI::SectionPtr clsINI::Section(const QString &vntKey) {
  const int i = position(vntKey);
  if (i >= 0) {
    return sections_[size_t(i)].section;
  }
  return CreateSection(vntKey);
}

// Makes no check for duplicates; Section and setValue look for the name before they call it.
clsINI::SectionPtr clsINI::CreateSection(const QString &name) {
  auto section = std::make_shared<clsSection>();
  section->setKey(name);
  sections_.push_back({name, section});
  return section;
}

bool clsINI::SectionExists(const QString &sKey) const {
  const QString lower = sKey.toLower();
  for (const Entry &e : sections_) {
    if (e.section->Key().toLower() == lower) {
      return true;
    }
  }
  return false;
}

QStringList clsINI::SectionKeys() const {
  QStringList keys;
  for (const Entry &e : sections_) {
    keys << e.section->Key();
  }
  return keys;
}

QString clsINI::Value(const QString &sSection, const QString &sItem) {
  if (!SectionExists(sSection)) {
    return {};
  }
  return Section(sSection)->Item(sItem);
}

void clsINI::setValue(const QString &sSection, const QString &sItem, const QString &sValue) {
  SectionPtr section = SectionExists(sSection) ? Section(sSection) : CreateSection(sSection);
  section->setItem(sItem, sValue);
}

void clsINI::Remove(int vntIndex) {
  if (vntIndex >= 1 && vntIndex <= Count()) {
    sections_.erase(sections_.begin() + (vntIndex - 1));
  }
}

void clsINI::Remove(const QString &vntKey) {
  if (!SectionExists(vntKey)) {
    return;
  }
  const int i = position(vntKey);
  if (i >= 0) {
    sections_.erase(sections_.begin() + i);
  }
}

// The list is a copy but the sections are shared, so a change made through a returned pointer
// changes this document.
std::vector<clsINI::SectionPtr> clsINI::Sections() const {
  std::vector<SectionPtr> out;
  out.reserve(sections_.size());
  for (const Entry &e : sections_) {
    out.push_back(e.section);
  }
  return out;
}

namespace {

// The lines of a text: each ends at CR LF, or with lfEnds at a LF alone too (the CR
// before a LF is never part of its line); the text after the last end is a line.
template <class Char> class LineReader {
public:
  LineReader(const Char *data, qsizetype size, bool lfEnds)
      : data_(data), size_(size), lfEnds_(lfEnds) {}
  bool next(const Char *&line, qsizetype &length) {
    // The last line sets start_ to size_ + 1, which is what ends the reading. Text ending in CR LF
    // leaves start_ equal to size_ first and so yields one more, empty line.
    if (start_ > size_) {
      return false;
    }
    qsizetype from = start_;
    for (;;) {
      const qsizetype lf = findLf(from);
      if (lf < 0) {
        line = data_ + start_;
        length = size_ - start_;
        start_ = size_ + 1;
        return true;
      }
      const bool cr = lf > 0 && data_[lf - 1] == Char('\r');
      if (cr || lfEnds_) {
        line = data_ + start_;
        // In "a=1\r\nb" the LF is at 4, so the length is 4 - 1 - 0 = 3 and the next line starts at
        // 5.
        length = lf - (cr ? 1 : 0) - start_;
        start_ = lf + 1;
        return true;
      }
      // With lfEnds off, a lone LF belongs to the line, so the search goes on behind it while
      // start_ stays.
      from = lf + 1;
    }
  }

private:
  qsizetype findLf(qsizetype from) const {
    if constexpr (sizeof(Char) == 1) {
      const void *p = std::memchr(data_ + from, '\n', size_t(size_ - from));
      return p ? static_cast<const Char *>(p) - data_ : -1;
    } else {
      return QStringView(data_, size_).indexOf(u'\n', from);
    }
  }

  const Char *data_;
  qsizetype size_;
  bool lfEnds_;
  qsizetype start_ = 0;
};

QString textOf(const QChar *s, qsizetype n, bool) {
  return QString(s, n);
}

QString textOf(const char *s, qsizetype n, bool utf8) {
  if (utf8 && n > 0) {
    return QString::fromUtf8(s, n);
  }
  QString text(n, Qt::Uninitialized); // empty, never null, as a part of a line
  if (n > 0) {
    Windows1252::decodeInto(reinterpret_cast<char16_t *>(text.data()), QByteArrayView(s, n));
  }
  return text;
}

} // namespace

// Fills one section at a time and registers it only when the next header or the end of the text is
// reached. Items before the first header collect in a section without a key, which is never
// registered. The returned message is empty unless a section could not be added, and a later such
// message replaces an earlier one.
template <class Char>
QString clsINI::parse(const Char *data, qsizetype size, bool lfEnds, bool bAppend, RawItems *raw,
                      QStringList *boxes, bool utf8) {
  if (!bAppend) {
    sections_.clear();
  }
  readWhole_ = true;
  auto current = std::make_shared<clsSection>();
  QString message;
  if (size == 0) {
    return message;
  }
  LineReader<Char> lines(data, size, lfEnds);
  const QString rawSection = raw ? raw->section.toLower() : QString();
  bool rawItems = false; // the current section's items may go to raw
  const Char *line = nullptr;
  qsizetype length = 0;
  try {
    while (lines.next(line, length)) {
      if (length == 0 || line[0] == Char(';')) {
        continue;
      }
      if (line[0] == Char('[')) {
        if (!current->Key().isEmpty() && !AddSection(current->Key(), current)) {
          message = QStringLiteral("Section already exists!\r\n") + current->Key() + "\r\n";
        }
        // A lone "[" must stop here, as the name's length below would be -1. For "[Data]" it is 6
        // - 2 = 4.
        if (length < 2) {
          throw ParseError{};
        }
        const QString name = textOf(line + 1, length - 2, utf8);
        SectionPtr existing;
        const QString lower = name.toLower();
        rawItems = raw && lower == rawSection;
        for (const Entry &e : sections_) {
          if (e.section->Key().toLower() == lower) {
            existing = e.section;
            break;
          }
        }
        // A repeated header continues the section already there, so its items go into that one.
        // Registering it again at the next header or at the end fails, which sets the message and
        // leaves readWhole_ false. The same happens when appended text names a section already
        // loaded.
        if (existing) {
          current = existing;
        } else {
          current = std::make_shared<clsSection>();
          current->setKey(name);
        }
        continue;
      }
      // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". Lines without "=" or
      // with nothing before it are skipped, and no blanks are trimmed.
      const Char *eq = std::find(line, line + length, Char('='));
      if (eq == line || eq == line + length) {
        continue;
      }
      if constexpr (sizeof(Char) == 1) {
        const QByteArrayView key(line, eq - line);
        // Wanted items are set aside as undecoded bytes together with their section, and do not
        // enter the section itself. This exists for byte input only.
        if (rawItems && raw->wants(key)) {
          raw->items.push_back({current, key, QByteArrayView(eq + 1, line + length - eq - 1)});
          continue;
        }
      }
      if (!current->setItem(textOf(line, eq - line, utf8),
                            textOf(eq + 1, line + length - eq - 1, utf8))) {
        throw ParseError{};
      }
    }
  } catch (const ParseError &) {
    // Sections registered earlier stay, but a new section still being filled is dropped, since the
    // registration below is not reached.
    readWhole_ = false;
    if (boxes) {
      boxes->push_back(kParseError);
    } else {
      Module_Geral::showFixedError(kParseError);
    }
    return message;
  }
  // No header follows the last section, so it is registered here.
  if (!current->Key().isEmpty() && !AddSection(current->Key(), current)) {
    message = QStringLiteral("Secção já existe!\r\n") + current->Key() + "\r\n";
  }
  readWhole_ = message.isEmpty();
  return message;
}

// Only CR LF ends a line here, so a lone LF inside a value survives the way through ToString and
// back.
QString clsINI::FromString(const QString &TheData, bool bAppend) {
  return parse(TheData.constData(), TheData.size(), false, bAppend);
}

int clsINI::Load(const QString &sName, bool bAppend) {
  RawItems none;
  return Load(sName, bAppend, none);
}

// Messages are gathered first and shown after the load has finished, when the sections and
// readWhole_ are already set.
int clsINI::Load(const QString &sName, bool bAppend, RawItems &raw) {
  QStringList messages;
  const int result = Load(sName, bAppend, raw, messages);
  for (const QString &message : messages) {
    Module_Geral::showFixedError(message);
  }
  return result;
}

int clsINI::Load(const QString &sName, bool bAppend, RawItems &raw, QStringList &messages) {
  messages.clear();
  raw.items.clear();
  raw.bytes.clear();
  raw.utf8 = false;
  // The name is kept even if the load fails, and a later Save with an empty name writes to it.
  // Early returns leave readWhole_ false and the present sections untouched, as only parse clears
  // them.
  filename_ = sName;
  readWhole_ = false;
  if (!plainFileExists(sName)) {
    return Erro_Ficheiro_Nao_Encontrado;
  }
  // One plain read: a file another program rewrites meanwhile gives a short or
  // mixed text, never a fault.
  QFile file(sName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return errorNumber(file.error());
  }
  raw.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    raw.bytes.clear();
    return errorNumber(file.error());
  }
  // Read as FileText tells the text: Windows-1252, one character per byte, or UTF-8 after
  // the mark; a LF alone ends a line too, as does a CR alone (FileText puts CR LF there). A line
  // after the UTF-8 mark that is not UTF-8 reads as Windows-1252, and UTF-16 that
  // is no whole text reads with U+FFFD: the file is then not read whole.
  FileText::Read text = FileText::read(std::move(raw.bytes));
  // The bytes go back into raw before parsing because the views passed to parse, and those made
  // for raw items, point into them.
  raw.bytes = std::move(text.bytes);
  raw.utf8 = text.utf8();
  const qsizetype start = FileText::textStart(raw.bytes);
  const bool mixed = text.mixed || text.broken;
  const QByteArrayView all(raw.bytes);
  const QString message = parse(all.data() + start, all.size() - start, true, bAppend,
                                raw.wants ? &raw : nullptr, &messages, raw.utf8);
  if (!message.isEmpty()) {
    messages.push_back(message);
  }
  // Has to follow parse, which sets readWhole_ itself. The 0 returned next also covers a parse
  // that stopped, so callers must look at the messages or readWhole_ too.
  readWhole_ = readWhole_ && !mixed;
  return 0;
}

QString clsINI::ToString() const {
  qsizetype size = 0;
  for (const Entry &e : sections_) {
    // Reserves an upper bound: a header adds at most 6 characters to its key, an item exactly 3.
    // Section "Data" with a=1 reserves 11 + 5 = 16 and uses 13.
    size += e.section->Key().size() + 7;
    for (const clsSection::Item_t &item : e.section->Items()) {
      size += item.first.size() + item.second.size() + 3;
    }
  }
  QString out;
  out.reserve(size);
  bool first = true;
  for (const Entry &e : sections_) {
    out += first ? QStringLiteral("\r\n[") : QStringLiteral("\r\n\r\n[");
    first = false;
    out += e.section->Key();
    out += u']';
    for (const clsSection::Item_t &item : e.section->Items()) {
      out += QStringLiteral("\r\n");
      out += item.first;
      out += u'=';
      out += item.second;
    }
  }
  return out;
}

int clsINI::Save(const QString &sName, const QString &sApplication) {
  if (!sName.isEmpty()) {
    filename_ = sName;
  }
  if (filename_.isEmpty()) {
    return Erro_Ficheiro_Nao_Encontrado;
  }
  const QString document = ToString();
  // Empty only when there are no sections; the file on disk is then left as it is and success is
  // reported.
  if (document.isEmpty()) {
    return 0;
  }
  const QDateTime now = QDateTime::currentDateTime();
  // These leading lines start with ";", so parse skips them when the file is loaded again.
  QString text =
      QStringLiteral("; This file is generated by software, do not modify it by hand\r\n");
  if (!sApplication.isEmpty()) {
    text += QStringLiteral("; application = ") + sApplication + "\r\n";
  }
  text += QStringLiteral("; date = ") + now.toString(QStringLiteral("yyyyMMdd")) + "\r\n";
  text += QStringLiteral("; time = ") + now.toString(QStringLiteral("HHmmss")) + "\r\n";
  text += document;
  text += QStringLiteral("\r\n");

  // Written beside the old file and renamed over it once complete and flushed.
  return systemErrorNumber(FileReplace::write(filename_, FileText::encode(text)));
}

// Copies by way of text so that this document gets section objects of its own instead of sharing
// those of the source.
void clsINI::Clone(const clsINI &cINI) {
  sections_.clear();
  FromString(cINI.ToString(), false);
  filename_ = cINI.filename_;
}
