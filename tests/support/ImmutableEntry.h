#pragma once

#include <QString>

// A file or folder that nobody may change while the object lives, root included: its immutable
// attribute is set (which takes root itself, on a file system that keeps the attribute).
class ImmutableEntry {
public:
  explicit ImmutableEntry(const QString &path);
  ~ImmutableEntry();
  ImmutableEntry(const ImmutableEntry &) = delete;
  ImmutableEntry &operator=(const ImmutableEntry &) = delete;

  // Whether the attribute was set.
  bool holds() const { return set_; }

private:
  QString path_;
  bool set_ = false;
};
