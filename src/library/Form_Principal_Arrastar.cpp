// Files dropped on the now-playing list and the open playlist.
#include "shell/Form_Principal.h"
#include "tags/Classe_Tag_Editor.h"

#include <QFileInfo>

namespace {

// The title of a file without one: its name up to its last "."; a name without a
// "." (or with one only in front) is the whole title.
QString titleFromName(const QString &name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot > 0 ? name.left(dot) : name;
}

} // namespace

void Form_Principal::gridFilesDropped(FlexGrid *grid, const QStringList &Files) {
  if (grid->Cols() < 10) {
    grid->setCols(10);
  }
  Classe_Tag_Editor tags;
  for (const QString &path : Files) {
    // Only local regular files become rows: no folders, nothing that is missing.
    const QFileInfo info(path);
    if (!info.isFile()) {
      continue;
    }
    tags.readTagsOnly(path);
    QString title = tags.Title();
    if (title.isEmpty()) {
      title = titleFromName(info.fileName());
    }
    const int row = grid->Rows();
    grid->setRows(row + 1);
    const QString cells[] = {path,
                             title,
                             tags.Artist(),
                             tags.album(),
                             tags.Year(),
                             tags.Genre(),
                             tags.Comments(),
                             path.left(path.lastIndexOf(u'/') + 1),
                             QStringLiteral("0")};
    for (int c = 0; c < 9; ++c) {
      grid->setTextMatrix(row, c, cells[c]);
    }
    moveCurrentRow(grid, row);
  }
  // The counter follows the grid on show, which may be the one that grew.
  Verificar_Contador();
}
