/*
 * Sets an inode flag through the Linux ioctls on construction and clears it on destruction,
 * remembering in between whether setting it worked.
 */
#include "support/ImmutableEntry.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the attribute; false when the file system or the process's rights refuse.
bool setAttribute(const QString &path, int flag, bool on) {
  // O_NONBLOCK keeps a pipe from holding up the open.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  int flags = 0;
  // Read first, because FS_IOC_SETFLAGS replaces the whole set and the other flags must survive.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | flag : flags & ~flag;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

} // namespace

ImmutableEntry::ImmutableEntry(const QString &path, Attribute attribute)
    : path_(path), flag_(attribute == Attribute::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL),
      set_(setAttribute(path, flag_, true)) {}

ImmutableEntry::~ImmutableEntry() {
  if (set_) {
    // While the flag is on, not even root can delete the entry.
    setAttribute(path_, flag_, false);
  }
}
