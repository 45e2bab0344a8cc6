/*
 * Finds the program folder, from the override when one is set and else from the application, and
 * builds paths below it.
 */
#include "platform/system/ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString &overridden() {
  static QString folder;
  return folder;
}
} // namespace

namespace ProgramFolder {

QString path() {
  QString folder = overridden();
  if (folder.isEmpty()) {
    folder = QCoreApplication::applicationDirPath();
  }
  // Stops at one character so that the root "/" stays a path.
  while (folder.size() > 1 && folder.endsWith('/')) {
    folder.chop(1);
  }
  return folder;
}

void setPath(const QString &folder) {
  overridden() = folder;
}

QString join(const QString &folder, const QString &relative) {
  QString rel = relative;
  rel.replace('\\', '/');
  // Leading separators go, so "\Options" joins below the folder as "Options".
  while (rel.startsWith('/')) {
    rel.remove(0, 1);
  }
  if (folder.isEmpty()) {
    return rel;
  }
  if (rel.isEmpty()) {
    return folder;
  }
  return folder.endsWith('/') ? folder + rel : folder + '/' + rel;
}

QString file(const QString &relative) {
  return join(path(), relative);
}

} // namespace ProgramFolder
