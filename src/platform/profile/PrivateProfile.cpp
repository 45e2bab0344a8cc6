#include "platform/profile/PrivateProfile.h"

#include "platform/system/FileReplace.h"
#include "platform/text/FileText.h"

#include <QFile>

#include <vector>

namespace {

struct Line {
  qsizetype begin = 0; // first byte of the line
  qsizetype end = 0;   // one past the last byte before the line end
  qsizetype next = 0;  // first byte of the following line
};

// A file's bytes as the readers take them (FileText::read): UTF-8 after the mark, else
// Windows-1252.
struct Content {
  QByteArray data;
  bool utf8 = false;
  qsizetype start = 0; // of the text, after the mark
  // The file held its text in a form the program does not write (UTF-8 without the mark,
  // UTF-16): a write puts the whole text anew.
  bool writtenAnew = false;
  // UTF-16 that is no whole text: never written back.
  bool broken = false;

  explicit Content(QByteArray bytes) {
    // A line after the mark that is not UTF-8 reads as Windows-1252; a write keeps it
    // converted.
    FileText::Read read = FileText::read(std::move(bytes));
    data = std::move(read.bytes);
    utf8 = read.utf8();
    start = FileText::textStart(data);
    writtenAnew = read.writtenAnew();
    broken = read.broken;
  }
  // The bytes a write puts in the file: a file kept as UTF-8 as it is, any other through
  // FileText::encode, which keeps Windows-1252 byte for byte where it still reads as written.
  QByteArray written() const {
    if (utf8 && !writtenAnew) {
      return data;
    }
    return FileText::encode(text(data.sliced(start)));
  }
  QString text(const QByteArray &bytes) const { return FileText::decodePart(bytes, utf8); }
  std::vector<Line> lines() const;
};

std::vector<Line> Content::lines() const {
  std::vector<Line> lines;
  qsizetype pos = start;
  while (pos < data.size()) {
    qsizetype nl = data.indexOf('\n', pos);
    Line l;
    l.begin = pos;
    l.next = nl < 0 ? data.size() : nl + 1;
    l.end = nl < 0 ? data.size() : nl;
    if (l.end > l.begin && data[l.end - 1] == '\r') {
      --l.end;
    }
    lines.push_back(l);
    pos = l.next;
  }
  return lines;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &s) {
  qsizetype a = 0;
  qsizetype b = s.size();
  while (a < b && isBlank(s[a])) {
    ++a;
  }
  while (b > a && isBlank(s[b - 1])) {
    --b;
  }
  return s.mid(a, b - a);
}

bool sameName(const Content &c, const QByteArray &a, const QString &b) {
  return c.text(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The name of a section header line, or a null array when the line is not one.
QByteArray sectionName(const QByteArray &line) {
  QByteArray t = trimmed(line);
  if (!t.startsWith('[')) {
    return {};
  }
  qsizetype close = t.indexOf(']');
  QByteArray name = trimmed(t.mid(1, close < 0 ? -1 : close - 1));
  return name.isNull() ? QByteArray("") : name;
}

struct Found {
  int sectionLine = -1;     // header of the section
  int lastSectionLine = -1; // last non-blank line that belongs to the section
  int keyLine = -1;
};

Found find(const Content &c, const std::vector<Line> &lines, const QString &section,
           const QString &key) {
  Found f;
  bool inside = false;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const QByteArray text = c.data.mid(lines[i].begin, lines[i].end - lines[i].begin);
    const QByteArray name = sectionName(text);
    if (!name.isNull()) {
      if (inside) {
        break; // the first matching section is the one used
      }
      inside = sameName(c, name, section);
      if (inside) {
        f.sectionLine = i;
        f.lastSectionLine = i;
      }
      continue;
    }
    if (!inside) {
      continue;
    }
    if (!trimmed(text).isEmpty()) {
      f.lastSectionLine = i;
    }
    const qsizetype eq = text.indexOf('=');
    if (eq >= 0 && f.keyLine < 0 && sameName(c, trimmed(text.left(eq)), key)) {
      f.keyLine = i;
    }
  }
  return f;
}

// The value of a key line: blanks around it dropped, then one pair of matching quotes.
QString valueOf(const Content &c, const QByteArray &line) {
  QByteArray value = trimmed(line.mid(line.indexOf('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  return c.text(value);
}

QString foldedName(const Content &c, const QByteArray &name) {
  return c.text(trimmed(name)).toCaseFolded();
}

// The file's bytes; *whole is false when it exists and could not be read to its end.
QByteArray readAll(const QString &file, bool *whole = nullptr) {
  // No file named: nothing to read, and nowhere to write.
  if (file.isEmpty()) {
    if (whole) {
      *whole = false;
    }
    return {};
  }
  QFile f(file);
  if (whole) {
    *whole = !f.exists();
  }
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return {};
  }
  QByteArray data = f.readAll();
  if (whole) {
    *whole = f.error() == QFileDevice::NoError && data.size() == f.size();
  }
  return data;
}

QByteArray lineEnd(const QByteArray &data) {
  const qsizetype nl = data.indexOf('\n');
  if (nl > 0 && data[nl - 1] != '\r') {
    return "\n";
  }
  return "\r\n";
}

// Whether a name or value can stand in a line of the file as it is given.
bool keepable(const QString &text) {
  return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0)) &&
         QStringView(text).isValidUtf16();
}

// The whole file's text anew as UTF-8 behind the mark.
void toUtf8(Content &c) {
  c.data = FileText::kUtf8Mark.toByteArray() + c.text(c.data).toUtf8();
  c.utf8 = true;
  c.start = FileText::kUtf8Mark.size();
}

// Puts one key into the file's bytes; *changed is set when a value changed.
void put(Content &c, const PrivateProfile::Entry &e, bool *changed) {
  std::vector<Line> lines = c.lines();
  Found f = find(c, lines, e.section, e.key);
  if (f.keyLine >= 0) {
    const Line &l = lines[f.keyLine];
    if (valueOf(c, c.data.mid(l.begin, l.end - l.begin)) == e.value) {
      return;
    }
  }
  std::optional<QByteArray> section = FileText::encodePart(e.section.trimmed(), c.utf8);
  std::optional<QByteArray> key = FileText::encodePart(e.key.trimmed(), c.utf8);
  std::optional<QByteArray> value = FileText::encodePart(e.value, c.utf8);
  if (!section || !key || !value) {
    // Text that Windows-1252 cannot hold: the whole file becomes UTF-8 once.
    toUtf8(c);
    lines = c.lines();
    f = find(c, lines, e.section, e.key);
    section = FileText::encodePart(e.section.trimmed(), true);
    key = FileText::encodePart(e.key.trimmed(), true);
    value = FileText::encodePart(e.value, true);
  }
  *changed = true;
  const QByteArray eol = lineEnd(c.data);
  if (f.keyLine >= 0) {
    const Line &l = lines[f.keyLine];
    const QByteArray text = c.data.mid(l.begin, l.end - l.begin);
    const QByteArray keyText = trimmed(text.left(text.indexOf('=')));
    c.data.replace(l.begin, l.end - l.begin, keyText + '=' + *value);
  } else if (f.sectionLine >= 0) {
    const Line &l = lines[f.lastSectionLine];
    QByteArray insert = *key + '=' + *value + eol;
    if (l.next == l.end) { // the section's last line has no line end
      insert.prepend(eol);
    }
    c.data.insert(l.next, insert);
  } else {
    if (c.data.size() > c.start && !c.data.endsWith('\n')) {
      c.data.append(eol);
    }
    c.data.append('[' + *section + ']' + eol);
    c.data.append(*key + '=' + *value + eol);
  }
}

} // namespace

namespace PrivateProfile {

QString getString(const QString &section, const QString &key, const QString &file) {
  const Content c(readAll(file));
  const auto lines = c.lines();
  const Found f = find(c, lines, section, key);
  if (f.keyLine < 0) {
    return {};
  }
  const Line &l = lines[f.keyLine];
  return valueOf(c, c.data.mid(l.begin, l.end - l.begin));
}

bool hasKey(const QString &section, const QString &key, const QString &file) {
  const Content c(readAll(file));
  return find(c, c.lines(), section, key).keyLine >= 0;
}

bool holdsSection(const QByteArray &bytes, const QString &section) {
  const Content c(bytes);
  for (const Line &l : c.lines()) {
    const QByteArray name = sectionName(c.data.mid(l.begin, l.end - l.begin));
    if (!name.isNull() && sameName(c, name, section)) {
      return true;
    }
  }
  return false;
}

bool writeString(const QString &section, const QString &key, const QString &value,
                 const QString &file) {
  return writeStrings({{section, key, value}}, file);
}

bool writeStrings(const std::vector<Entry> &entries, const QString &file) {
  for (const Entry &e : entries) {
    if (!keepable(e.section) || !keepable(e.key) || !keepable(e.value)) {
      return false;
    }
  }
  bool whole = false;
  Content c(readAll(file, &whole));
  // Only a file read to its end, and whole text, is written back: the other keys stay.
  if (!whole || c.broken) {
    return false;
  }
  bool changed = false;
  for (const Entry &e : entries) {
    put(c, e, &changed);
  }
  if (!changed) {
    return true;
  }
  // A last line without its line end, as editors save it, gets one.
  if (c.data.size() > c.start && !c.data.endsWith('\n')) {
    c.data.append(lineEnd(c.data));
  }
  return FileReplace::write(file, c.written()) == 0;
}

Snapshot::Snapshot(const QString &file) {
  read(readAll(file));
}

Snapshot Snapshot::ofBytes(const QByteArray &bytes) {
  Snapshot s;
  s.read(bytes);
  return s;
}

bool Snapshot::holdsEveryKeyOf(const Snapshot &other) const {
  for (auto s = other.sections_.cbegin(); s != other.sections_.cend(); ++s) {
    const auto here = sections_.constFind(s.key());
    for (auto k = s->cbegin(); k != s->cend(); ++k) {
      if (here == sections_.cend() || !here->contains(k.key())) {
        return false;
      }
    }
  }
  return true;
}

void Snapshot::read(const QByteArray &bytes) {
  const Content c(bytes);
  QString current;
  bool reading = false;
  for (const Line &l : c.lines()) {
    const QByteArray text = c.data.mid(l.begin, l.end - l.begin);
    const QByteArray name = sectionName(text);
    if (!name.isNull()) {
      // A later section of a name already seen is never read.
      current = foldedName(c, name);
      reading = !sections_.contains(current);
      if (reading) {
        sections_.insert(current, {});
      }
      continue;
    }
    const qsizetype eq = text.indexOf('=');
    if (!reading || eq < 0) {
      continue;
    }
    QHash<QString, QString> &keys = sections_[current];
    const QString key = foldedName(c, text.left(eq));
    if (!keys.contains(key)) {
      keys.insert(key, valueOf(c, text));
    }
  }
}

QString Snapshot::getString(const QString &section, const QString &key) const {
  const auto s = sections_.constFind(section.trimmed().toCaseFolded());
  if (s == sections_.cend()) {
    return {};
  }
  return s->value(key.trimmed().toCaseFolded());
}

} // namespace PrivateProfile
