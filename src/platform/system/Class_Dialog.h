#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The common file and folder dialogs behind one small object: set the properties,
// call DialogFile or BrowseFolder, check cancel, then read the choice back.
class Class_Dialog {
public:
  // The file types: description and patterns, pieces separated by "|"
  // ("Pictures|*.bmp;*.jpg|All files|*.*"); a piece of patterns alone
  // ("*.bmp,*.jpg") is a filter of its own.
  QString Filter() const { return filter_; }
  void setFilter(const QString &Filter) { filter_ = Filter; }
  // The filter shown first, counted from 1 (0: the first); after a file dialog,
  // the filter the user had chosen.
  int FilterIndex() const { return filterIndex_; }
  void setFilterIndex(int FilterIndex) { filterIndex_ = FilterIndex; }
  // Before a dialog the value it starts from, a folder or a file (see startFolder;
  // the home folder while no path was set or chosen); after a choice, the folder of
  // the choice (ending in "/" after a single file; without it after several files or
  // a folder, but for the root "/"). Join it with names through ProgramFolder::join.
  QString Path() const { return path_; }
  void setPath(const QString &Path) {
    path_ = Path;
    pathGiven_ = true;
  }
  // The chosen file's full path after a single choice; "" after a cancel.
  QString FullPath() const { return fullPath_; }
  // The chosen file's name, or the chosen names joined by "|".
  QString filename() const { return filename_; }
  // The open-file flags (0: the defaults): 2 ask before replacing, 512 several
  // files, 4096 only existing files; the others change nothing here.
  long FileFlags() const { return fileFlags_; }
  void setFileFlags(long FileFlags) { fileFlags_ = FileFlags; }
  // The last dialog was cancelled or failed.
  bool cancel() const { return cancel_; }
  // The dialogs' owner; none by default.
  QWidget *hwnd() const { return owner_; }
  void sethwnd(QWidget *hwnd) { owner_ = hwnd; }

  // wMode 1: the open-file dialog; any other value: the save-file dialog.
  void DialogFile(int wMode, const QString &szDialogTitle);
  // Picks a folder. Every BrowseForWhat picks a file-system folder; NewInterface
  // offers making new folders.
  void BrowseFolder(const QString &szDialogTitle, int BrowseForWhat, bool NewInterface);

  // The dialog's name filters of a Filter text, in order.
  static QStringList nameFilters(const QString &Filter);
  // The folder a chooser starts in for the value it chooses (a file or a folder): the
  // value itself when it is a folder, the folder of an existing file, else the nearest
  // existing folder above it other than the root, else the home folder.
  static QString startFolder(const QString &Value);

private:
  QString filter_;
  int filterIndex_ = 0;
  QString path_ = QStringLiteral("/");
  QString fullPath_ = QStringLiteral("/");
  QString filename_;
  long fileFlags_ = 0;
  bool cancel_ = false;
  bool pathGiven_ = false;
  QPointer<QWidget> owner_;
};
