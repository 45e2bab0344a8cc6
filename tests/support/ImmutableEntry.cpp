#include "support/ImmutableEntry.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the attribute; false when the file system or the process's rights refuse.
bool setImmutable(const QString &path, bool on) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

} // namespace

ImmutableEntry::ImmutableEntry(const QString &path) : path_(path), set_(setImmutable(path, true)) {}

ImmutableEntry::~ImmutableEntry() {
  if (set_) {
    setImmutable(path_, false);
  }
}
