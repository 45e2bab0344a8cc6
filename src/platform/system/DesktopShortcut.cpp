/*
 * Finds the desktop folder and writes launcher files as lines of key=value text. save gets the
 * text from entryText, hands it to FileReplace::write and then sets the file's mode. Names,
 * comments and paths pass through escapeString alone, while the program path goes through
 * execArgument, which quotes first and escapes last. The folder lookup stands apart, since save
 * takes a complete file path from its caller.
 */
#include "platform/system/DesktopShortcut.h"

#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/UserEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace DesktopShortcut {

QString desktopFolder() {
  QProcess process;
  process.setProcessEnvironment(UserEnvironment::forStartedPrograms());
  process.start("xdg-user-dir", {"DESKTOP"});
  // A failed start, a crash, a nonzero exit code or five seconds without an end go to the kill
  // below; an empty or relative answer skips it but ends at the same fallback.
  if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
      process.exitCode() == 0) {
    const QString answer = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (!answer.isEmpty() && QDir::isAbsolutePath(answer)) {
      return answer;
    }
  } else {
    process.kill();
    process.waitForFinished(1000);
  }
  return ProgramFolder::join(QDir::homePath(), "Desktop");
}

namespace {

// Escapes of a string value: backslash, and the control characters it can name.
QString escapeString(const QString &value) {
  QString out;
  for (const QChar c : value) {
    switch (c.unicode()) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\r':
      out += "\\r";
      break;
    default:
      out += c;
    }
  }
  return out;
}

} // namespace

QString execArgument(const QString &argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  // An empty argument needs the quotes too, or it would vanish from the line.
  bool quote = argument.isEmpty();
  for (const QChar c : argument) {
    if (reserved.contains(c)) {
      quote = true;
      break;
    }
  }
  QString arg;
  for (const QChar c : argument) {
    if (c == '%') {
      arg += "%%"; // field codes start with %
    } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      arg += '\\';
      arg += c;
    } else {
      arg += c;
    }
  }
  if (quote) {
    arg = '"' + arg + '"';
  }
  // The string escape comes last and doubles the backslashes added above: a$b becomes "a\$b" in
  // quotes, then "a\\$b" in the file. A reader undoes the two layers in the opposite order.
  return escapeString(arg);
}

QString entryText(const Shortcut &s) {
  QString text = "[Desktop Entry]\n"
                 "Type=Application\n"
                 "Version=1.0\n";
  // Escaping turns a line break in the value into \n, so the value cannot run on into a new key
  // line.
  text += "Name=" + escapeString(s.Name) + '\n';
  if (!s.Description.isEmpty()) {
    text += "Comment=" + escapeString(s.Description) + '\n';
  }
  text += "Exec=" + execArgument(s.TargetPath) + '\n';
  if (!s.WorkingDirectory.isEmpty()) {
    text += "Path=" + escapeString(s.WorkingDirectory) + '\n';
  }
  if (!s.IconLocation.isEmpty()) {
    text += "Icon=" + escapeString(s.IconLocation) + '\n';
  }
  text += "Terminal=false\n";
  return text;
}

bool save(const QString &file, const Shortcut &shortcut) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (FileReplace::write(file, entryText(shortcut).toUtf8()) != 0) {
    return false;
  }
  // Set after the write, because a replaced file keeps its old mode and a new one is created
  // without execute bits.
  return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther);
}

} // namespace DesktopShortcut
