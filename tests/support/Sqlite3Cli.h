#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs Debian's sqlite3 program on a database file and returns its output lines
// (fields joined by "|"), or "error: …" lines when it fails.
inline QStringList sqlite3Cli(const QString &file, const QString &sql) {
  QProcess p;
  p.start(QStringLiteral("sqlite3"),
          {QStringLiteral("-batch"), QStringLiteral("-noheader"), file, sql});
  if (!p.waitForFinished(30000)) {
    return {QStringLiteral("error: sqlite3 did not finish")};
  }
  if (p.exitCode() != 0) {
    return {QStringLiteral("error: ") + QString::fromUtf8(p.readAllStandardError()).trimmed()};
  }
  QString out = QString::fromUtf8(p.readAllStandardOutput());
  if (out.endsWith(u'\n')) {
    out.chop(1);
  }
  return out.isEmpty() ? QStringList() : out.split(u'\n');
}
