/*
 * Builds the local paths and service addresses of programs from names. Each builder first passes
 * its name through isProgramName and returns the empty text when it is refused, so callers test
 * for empty before using a result.
 */
#include "applibrary/ProgramFiles.h"

#include "online/Module_Online.h"
#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ProgramFiles {

namespace {

QString pathSegment(const QString &name) {
  // Encoding yields plain ASCII, so Latin-1 loses nothing; "My App.zip" becomes "My%20App.zip".
  return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString serviceAddress(const QString &folder, const QString &name) {
  // Without a service host the base address would be a local path.
  if (!isProgramName(name) || Module_Online::Anfitriao_Servico().isEmpty()) {
    return QString();
  }
  return Module_Online::Endereco_Base() + folder + pathSegment(name);
}

} // namespace

bool isProgramName(const QString &name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
    return false;
  }
  for (const QChar c : name) {
    // Separators would lead into another folder, and on Windows a colon can mark a drive or a file
    // stream.
    if (c == '/' || c == '\\' || c == ':' || c.unicode() < 0x20 || c.unicode() == 0x7f) {
      return false;
    }
  }
  return true;
}

QString programsFolder() {
  return ProgramFolder::file(QStringLiteral("Programs"));
}

bool ensureProgramsFolder() {
  const QString folder = programsFolder();
  // mkdir fails on an existing folder, hence the test first. It makes one level only, so the
  // parent must already exist.
  return QFileInfo(folder).isDir() || QDir().mkdir(folder);
}

QString programFolder(const QString &titulo) {
  return isProgramName(titulo) ? programsFolder() + '/' + titulo : QString();
}

QString executable(const QString &titulo) {
  return isProgramName(titulo) ? programFolder(titulo) + '/' + titulo + ".exe" : QString();
}

QString archivePath(const QString &programa) {
  return isProgramName(programa) ? programsFolder() + '/' + programa : QString();
}

QString archiveAddress(const QString &programa) {
  return serviceAddress(QStringLiteral("applibrary/programas/"), programa);
}

QString pictureAddress(const QString &name) {
  return serviceAddress(QStringLiteral("applibrary/imagens/"), name);
}

} // namespace ProgramFiles
