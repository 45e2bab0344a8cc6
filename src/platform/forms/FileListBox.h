#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

// A file list: the names of the files of one folder (Path) that match its
// patterns, in name order. Pattern holds wildcard patterns joined by ";" and is
// matched without regard to case; names beginning with "." are left out.
class FileListBox : public Control {
  Q_OBJECT
public:
  explicit FileListBox(QWidget *parent = nullptr, const QString &name = {});

  QString Path() const { return path_; }
  // Reads the folder; a path that is not a folder is refused and changes nothing.
  bool setPath(const QString &path);
  QString Pattern() const { return pattern_; }
  void setPattern(const QString &pattern);
  // Reads the folder again.
  void Refresh();

  int ListCount() const { return int(names_.size()); }
  // The file name (without its folder) of item index; "" outside the list.
  QString List(int index) const { return names_.value(index); }
  int ListIndex() const { return index_; }
  bool setListIndex(int index);

private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
  QStringList names_;
  int index_ = -1;
};
