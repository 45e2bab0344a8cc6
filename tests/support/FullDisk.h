#pragma once

#include <QString>

#include <sys/resource.h>

// A folder on a full disk while the object lives. Where the process may mount (root in CI),
// a small tmpfs is mounted over the folder with a copy of its files and filled up, so that
// writes there fail with "no space left"; else the process may write no file past its first
// byte, so that its writes fail as on a full disk. Reading is not affected.
class FullDisk {
public:
  // free: bytes left free on the tmpfs (a whole number of 4 KiB pages), which the size limit
  // cannot stand for.
  explicit FullDisk(const QString &folder, qint64 free = 0);
  ~FullDisk();
  FullDisk(const FullDisk &) = delete;
  FullDisk &operator=(const FullDisk &) = delete;

  // Whether a tmpfs is mounted (else the size limit stands in for it).
  bool mounted() const { return mounted_; }

private:
  QString folder_;
  bool mounted_ = false;
  struct rlimit limit_ {};
  void (*xfsz_)(int) = nullptr;
};
