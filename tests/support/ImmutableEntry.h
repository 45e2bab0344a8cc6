#pragma once

#include <QString>

// A file or folder that nobody may change while the object lives, root included: its immutable
// attribute is set (which takes root itself, on a file system that keeps the attribute); or its
// append-only attribute, under which a file may only grow and a folder may take new entries but
// lose none.
class ImmutableEntry {
public:
  enum class Attribute { Immutable, AppendOnly };
  explicit ImmutableEntry(const QString &path, Attribute attribute = Attribute::Immutable);
  ~ImmutableEntry();
  ImmutableEntry(const ImmutableEntry &) = delete;
  ImmutableEntry &operator=(const ImmutableEntry &) = delete;

  // Whether the attribute was set.
  bool holds() const { return set_; }

private:
  QString path_;
  int flag_;
  bool set_ = false;
};
