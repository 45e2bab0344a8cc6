/*
 * Lists the subfolders of one folder from a snapshot read by Refresh, which setPath runs after
 * accepting a folder; the choice is an index into that snapshot.
 */
#include "platform/forms/DirListBox.h"

#include <QDir>
#include <QFileInfo>

DirListBox::DirListBox(QWidget *parent, const QString &name) : Control(parent, name) {}

bool DirListBox::setPath(const QString &path) {
  if (!QFileInfo(path).isDir()) {
    return false;
  }
  path_ = path;
  Refresh();
  return true;
}

void DirListBox::Refresh() {
  folders_.clear();
  index_ = -1;
  if (path_.isEmpty()) {
    return;
  }
  const QDir dir(path_);
  const QStringList names =
      dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString &n : names) {
    folders_ << dir.filePath(n);
  }
}

bool DirListBox::setListIndex(int index) {
  // -1 is accepted and means no folder is chosen.
  if (index < -1 || index >= folders_.size()) {
    return false;
  }
  index_ = index;
  return true;
}
