#include "platform/forms/FlexCells.h"

#include <algorithm>
#include <climits>

namespace {

// Reads the length at position i; returns the position of the cell's first character.
inline qsizetype readLength(const QChar *d, qsizetype i, qsizetype &len) {
  const char16_t u = d[i].unicode();
  if (u < 0x8000) {
    len = u;
    return i + 1;
  }
  len = (qsizetype(u & 0x7FFF) << 16) | d[i + 1].unicode();
  return i + 2;
}

// Writes the length units of a cell into buf; returns how many.
inline int lengthUnits(qsizetype len, QChar *buf) {
  if (len < 0x8000) {
    buf[0] = QChar(char16_t(len));
    return 1;
  }
  buf[0] = QChar(char16_t(0x8000 | ((len >> 16) & 0x7FFF)));
  buf[1] = QChar(char16_t(len & 0xFFFF));
  return 2;
}

// Start of cell c's length (or the end of the string when fewer cells are stored);
// counts the cells walked.
qsizetype seek(const QString &packed, int c, int &walked) {
  const QChar *d = packed.constData();
  const qsizetype n = packed.size();
  qsizetype i = 0;
  walked = 0;
  while (i < n && walked < c) {
    qsizetype len;
    i = readLength(d, i, len) + len;
    ++walked;
  }
  return i;
}

} // namespace

namespace FlexCells {

int count(const QString &packed) {
  int walked;
  seek(packed, INT_MAX, walked);
  return walked;
}

QStringView cell(const QString &packed, int c) {
  int walked;
  const qsizetype i = seek(packed, c, walked);
  if (walked < c || i >= packed.size()) {
    return {};
  }
  qsizetype len;
  const qsizetype start = readLength(packed.constData(), i, len);
  return QStringView(packed).mid(start, len);
}

void set(QString &packed, int c, QStringView text) {
  int walked;
  const qsizetype i = seek(packed, c, walked);
  if (walked < c || i >= packed.size()) {
    if (text.isEmpty()) {
      return;
    }
    for (; walked < c; ++walked) {
      packed.append(QChar(char16_t(0)));
    }
    QChar units[2];
    packed.append(units, lengthUnits(text.size(), units));
    packed.append(text);
    return;
  }
  qsizetype len;
  const qsizetype start = readLength(packed.constData(), i, len);
  const qsizetype end = start + len;
  if (end == packed.size() && text.isEmpty()) {
    packed.truncate(i);
    return;
  }
  QChar units[2];
  const int n = lengthUnits(text.size(), units);
  if (end - i == n + text.size()) {
    // Same length: overwrite in place.
    QChar *d = packed.data();
    std::copy(units, units + n, d + i);
    std::copy(text.begin(), text.end(), d + i + n);
    return;
  }
  packed.replace(i, end - i, units, n);
  packed.insert(i + n, text);
}

void truncate(QString &packed, int n) {
  int walked;
  const qsizetype i = seek(packed, n, walked);
  if (i < packed.size()) {
    packed.truncate(i);
  }
}

void insert(QString &packed, int c) {
  int walked;
  const qsizetype i = seek(packed, c, walked);
  if (i < packed.size()) {
    packed.insert(i, QChar(char16_t(0)));
  }
}

void remove(QString &packed, int c) {
  int walked;
  const qsizetype i = seek(packed, c, walked);
  if (i >= packed.size()) {
    return;
  }
  qsizetype len;
  const qsizetype start = readLength(packed.constData(), i, len);
  packed.remove(i, start + len - i);
}

} // namespace FlexCells
