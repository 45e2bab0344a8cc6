/*
 * Runs Qt's file and folder dialogs from stored properties and writes the choice back into them.
 * DialogFile turns the filter text, index, flags and path into dialog settings, then stores the
 * chosen path, names and filter; BrowseFolder uses only the path and the owner. Both share path_
 * and pathGiven_, so a choice in one dialog is where the next one starts. cancel_ tells whether
 * the stored results come from the last dialog.
 */
#include "platform/system/Class_Dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr long OverwritePrompt = 2;
constexpr long AllowMultiSelect = 512;
constexpr long FileMustExist = 4096;
// 6148 contains the 4096 bit, so opening asks for an existing file by default; 2054 below contains
// the 2 bit, so saving asks before replacing.
constexpr long DefaultOpenFlags = 6148;
constexpr long DefaultSaveFlags = 2054;

bool isPatternList(const QString &piece) {
  return piece.contains('*') || piece.contains('?');
}

// "*.bmp;*.jpg" or "*.bmp,*.jpg" as the dialog's space-separated patterns; "*.*" is every file.
QString patternsOf(const QString &piece) {
  QStringList out;
  // Qt would match "*.*" only against names with a dot, hence the plain "*".
  for (QString p : piece.split(QRegularExpression("[;,\\s]+"), Qt::SkipEmptyParts)) {
    out << (p == "*.*" ? QStringLiteral("*") : p);
  }
  return out.join(' ');
}

QString withoutTrailingSeparator(QString folder) {
  // The size check keeps the root "/" from becoming empty.
  while (folder.size() > 1 && folder.endsWith('/')) {
    folder.chop(1);
  }
  return folder;
}

} // namespace

QString Class_Dialog::startFolder(const QString &Value) {
  if (Value.isEmpty()) {
    return QDir::homePath();
  }
  const QFileInfo valor(Value);
  if (valor.isDir()) {
    return QDir::cleanPath(valor.absoluteFilePath());
  }
  if (valor.exists()) {
    return valor.absolutePath();
  }
  // Climbs one name at a time from the cleaned absolute path. With only /home/a existing,
  // /home/a/x/y.txt is cut to /home/a/x and then to /home/a. A slash at position 0 means only the
  // root is left, which gives the home folder.
  QString pasta = QDir::cleanPath(valor.absoluteFilePath());
  for (;;) {
    const qsizetype barra = pasta.lastIndexOf('/');
    if (barra <= 0) {
      return QDir::homePath();
    }
    pasta.truncate(barra);
    if (QFileInfo(pasta).isDir()) {
      return pasta;
    }
  }
}

QStringList Class_Dialog::nameFilters(const QString &Filter) {
  QStringList filters;
  if (Filter.isEmpty()) {
    return filters;
  }
  const QStringList pieces = Filter.split('|');
  // Pieces go in pairs of description and patterns: "Pictures|*.bmp;*.jpg" becomes "Pictures
  // (*.bmp *.jpg)". Only a last piece without a partner reaches the other branches.
  for (qsizetype i = 0; i < pieces.size(); i += 2) {
    const QString description = pieces[i].trimmed();
    if (i + 1 < pieces.size()) {
      filters << description + " (" + patternsOf(pieces[i + 1]) + ')';
    } else if (isPatternList(description)) {
      filters << patternsOf(description);
    } else if (!description.isEmpty()) {
      filters << description + " (*)";
    }
  }
  return filters;
}

void Class_Dialog::DialogFile(int wMode, const QString &szDialogTitle) {
  // This counts pieces, not filters: "Pictures|*.bmp|All files|*.*" has four pieces but two
  // filters. Index 5 is reset here, while index 3 passes and falls back to the first filter when
  // one is selected below.
  const qsizetype pieces = filter_.count('|') + 1;
  if (filterIndex_ > pieces) {
    filterIndex_ = 1;
  }
  const long flags =
      fileFlags_ != 0 ? fileFlags_ : (wMode == 1 ? DefaultOpenFlags : DefaultSaveFlags);

  // An existing file is passed as it is: the dialog opens on its folder with it chosen.
  const QString inicio = !pathGiven_                 ? QDir::homePath()
                         : QFileInfo(path_).isFile() ? path_
                                                     : startFolder(path_);
  QFileDialog dialog(owner_, szDialogTitle, inicio);
  // Qt wants this option set before other dialog properties are changed.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (wMode == 1) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files takes precedence over the existing-file flag.
    dialog.setFileMode((flags & AllowMultiSelect) ? QFileDialog::ExistingFiles
                       : (flags & FileMustExist)  ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OverwritePrompt));
  }
  const QStringList filters = nameFilters(filter_);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int shown = filterIndex_ >= 1 && filterIndex_ <= filters.size() ? filterIndex_ : 1;
    dialog.selectNameFilter(filters[shown - 1]);
  }

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    // path_ and filename_ keep their earlier values after a cancel.
    fullPath_.clear();
    cancel_ = true;
    return;
  }
  if (!filters.isEmpty()) {
    // A filter not in the list gives -1 + 1 = 0, which again stands for the first.
    filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  }
  const QStringList chosen = dialog.selectedFiles();
  // One file /home/a/b.txt gives path_ "/home/a/" and filename_ "b.txt". With c.txt chosen too,
  // path_ is "/home/a" and filename_ "b.txt|c.txt"; the first file's folder stands for all.
  if (chosen.size() == 1) {
    const QFileInfo file(chosen.first());
    fullPath_ = file.filePath();
    filename_ = file.fileName();
    const qsizetype slash = fullPath_.lastIndexOf('/');
    path_ = slash < 0 ? fullPath_ : fullPath_.left(slash + 1);
  } else {
    path_ = withoutTrailingSeparator(QFileInfo(chosen.first()).absolutePath());
    QStringList names;
    for (const QString &f : chosen) {
      names << QFileInfo(f).fileName();
    }
    filename_ = names.join('|');
  }
  pathGiven_ = true;
  cancel_ = false;
}

void Class_Dialog::BrowseFolder(const QString &szDialogTitle, int /*BrowseForWhat*/,
                                bool NewInterface) {
  QFileDialog dialog(owner_, szDialogTitle, pathGiven_ ? startFolder(path_) : QDir::homePath());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // ReadOnly takes away the dialog's means of creating folders.
  dialog.setOption(QFileDialog::ReadOnly, !NewInterface);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
      !QFileInfo(dialog.selectedFiles().first()).isDir()) {
    // Unlike DialogFile, a cancel here empties path_, so startFolder sends the next dialog to the
    // home folder.
    path_.clear();
    cancel_ = true;
    return;
  }
  path_ = withoutTrailingSeparator(QDir::cleanPath(dialog.selectedFiles().first()));
  pathGiven_ = true;
  cancel_ = false;
}
