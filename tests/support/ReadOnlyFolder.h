#pragma once

#include <QString>
#include <QStringList>

// A folder in which nothing can be written while the object lives, even by root: where the
// process may mount, the folder is bound read-only over itself; else write permission is
// taken from it and its subfolders, which holds for any user but root.
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const QString &folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder &) = delete;
  ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

  // Whether a file made in the folder is refused (root that may not mount can write anyway).
  bool holds() const { return holds_; }

private:
  QString folder_;
  bool mounted_ = false;
  QStringList folders_; // whose permissions were taken
  bool holds_ = false;
};
