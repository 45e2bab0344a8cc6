#include "platform/profile/PrivateProfile.h"

#include "platform/system/FileReplace.h"
#include "platform/text/Windows1252.h"

#include <QFile>

#include <vector>

namespace {

struct Line {
  qsizetype begin = 0; // first byte of the line
  qsizetype end = 0;   // one past the last byte before the line end
  qsizetype next = 0;  // first byte of the following line
};

std::vector<Line> splitLines(const QByteArray &data) {
  std::vector<Line> lines;
  qsizetype pos = 0;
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

bool sameName(const QByteArray &a, const QString &b) {
  return Windows1252::decode(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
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

Found find(const QByteArray &data, const std::vector<Line> &lines, const QString &section,
           const QString &key) {
  Found f;
  bool inside = false;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const QByteArray text = data.mid(lines[i].begin, lines[i].end - lines[i].begin);
    const QByteArray name = sectionName(text);
    if (!name.isNull()) {
      if (inside) {
        break; // the first matching section is the one used
      }
      inside = sameName(name, section);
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
    if (eq >= 0 && f.keyLine < 0 && sameName(trimmed(text.left(eq)), key)) {
      f.keyLine = i;
    }
  }
  return f;
}

// The value of a key line: blanks around it dropped, then one pair of matching quotes.
QString valueOf(const QByteArray &line) {
  QByteArray value = trimmed(line.mid(line.indexOf('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  return Windows1252::decode(value);
}

QString foldedName(const QByteArray &name) {
  return Windows1252::decode(trimmed(name)).toCaseFolded();
}

// The file's bytes; *whole is false when it exists and could not be read to its end.
QByteArray readAll(const QString &file, bool *exists, bool *whole = nullptr) {
  QFile f(file);
  *exists = f.exists();
  if (whole) {
    *whole = !*exists;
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

} // namespace

namespace PrivateProfile {

QString getString(const QString &section, const QString &key, const QString &file) {
  bool exists = false;
  const QByteArray data = readAll(file, &exists);
  if (data.isEmpty()) {
    return {};
  }
  const auto lines = splitLines(data);
  const Found f = find(data, lines, section, key);
  if (f.keyLine < 0) {
    return {};
  }
  const Line &l = lines[f.keyLine];
  return valueOf(data.mid(l.begin, l.end - l.begin));
}

bool hasKey(const QString &section, const QString &key, const QString &file) {
  bool exists = false;
  const QByteArray data = readAll(file, &exists);
  if (data.isEmpty()) {
    return false;
  }
  return find(data, splitLines(data), section, key).keyLine >= 0;
}

bool writeString(const QString &section, const QString &key, const QString &value,
                 const QString &file) {
  bool exists = false;
  bool whole = false;
  QByteArray data = readAll(file, &exists, &whole);
  // Only a file read to its end is written back: the other keys stay.
  if (!whole) {
    return false;
  }
  const QByteArray eol = lineEnd(data);
  const auto lines = splitLines(data);
  const Found f = find(data, lines, section, key);
  const QByteArray encodedValue = Windows1252::encode(value);

  if (f.keyLine >= 0) {
    const Line &l = lines[f.keyLine];
    const QByteArray text = data.mid(l.begin, l.end - l.begin);
    const QByteArray keyText = trimmed(text.left(text.indexOf('=')));
    data.replace(l.begin, l.end - l.begin, keyText + '=' + encodedValue);
  } else if (f.sectionLine >= 0) {
    const Line &l = lines[f.lastSectionLine];
    QByteArray insert = Windows1252::encode(key.trimmed()) + '=' + encodedValue + eol;
    if (l.next == l.end) { // the section's last line has no line end
      insert.prepend(eol);
    }
    data.insert(l.next, insert);
  } else {
    if (!data.isEmpty() && !data.endsWith('\n')) {
      data.append(eol);
    }
    data.append('[' + Windows1252::encode(section.trimmed()) + ']' + eol);
    data.append(Windows1252::encode(key.trimmed()) + '=' + encodedValue + eol);
  }

  return FileReplace::write(file, data) == 0;
}

Snapshot::Snapshot(const QString &file) {
  bool exists = false;
  const QByteArray data = readAll(file, &exists);
  QString current;
  bool reading = false;
  for (const Line &l : splitLines(data)) {
    const QByteArray text = data.mid(l.begin, l.end - l.begin);
    const QByteArray name = sectionName(text);
    if (!name.isNull()) {
      // A later section of a name already seen is never read.
      current = foldedName(name);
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
    const QString key = foldedName(text.left(eq));
    if (!keys.contains(key)) {
      keys.insert(key, valueOf(text));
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
