#include "platform/forms/FileListBox.h"

#include <QDir>
#include <QFileInfo>

FileListBox::FileListBox(QWidget *parent, const QString &name) : Control(parent, name) {}

bool FileListBox::setPath(const QString &path) {
  if (!QFileInfo(path).isDir()) {
    return false;
  }
  path_ = path;
  Refresh();
  return true;
}

void FileListBox::setPattern(const QString &pattern) {
  pattern_ = pattern;
  Refresh();
}

void FileListBox::Refresh() {
  names_.clear();
  index_ = -1;
  if (path_.isEmpty()) {
    return;
  }
  QStringList filters;
  for (const QString &p : pattern_.split(';', Qt::SkipEmptyParts)) {
    const QString t = p.trimmed();
    // "*.*" stands for every file, also those without a dot.
    filters << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
  }
  if (filters.isEmpty()) {
    return;
  }
  // QDir matches name filters without regard to case unless told otherwise; names
  // beginning with "." count as hidden and stay out.
  names_ = QDir(path_).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool FileListBox::setListIndex(int index) {
  if (index < -1 || index >= names_.size()) {
    return false;
  }
  index_ = index;
  return true;
}
