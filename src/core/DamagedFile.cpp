/*
 * Names a file's damaged copy and writes it: list.INI gives list.damaged, while notes.txt, lacking
 * that ending, gives notes.txt.damaged.
 */
#include "core/DamagedFile.h"

#include "platform/system/FileReplace.h"

namespace DamagedFile {

QString copyOf(const QString &file) {
  const QString ini = QStringLiteral(".ini");
  return (file.endsWith(ini, Qt::CaseInsensitive) ? file.chopped(ini.size()) : file) +
         QStringLiteral(".damaged");
}

bool keep(const QString &file, const QByteArray &bytes) {
  return FileReplace::write(copyOf(file), bytes) == 0;
}

} // namespace DamagedFile
