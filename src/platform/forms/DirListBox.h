#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

// A folder list: the subfolders of one folder (Path), as full paths in name order;
// folders whose names begin with "." are left out.
class DirListBox : public Control {
  Q_OBJECT
public:
  explicit DirListBox(QWidget *parent = nullptr, const QString &name = {});

  QString Path() const { return path_; }
  // Reads the folder; a path that is not a folder is refused and changes nothing.
  bool setPath(const QString &path);
  void Refresh();

  int ListCount() const { return int(folders_.size()); }
  QString List(int index) const { return folders_.value(index); }
  int ListIndex() const { return index_; }
  bool setListIndex(int index);

private:
  QString path_;
  QStringList folders_;
  int index_ = -1;
};
