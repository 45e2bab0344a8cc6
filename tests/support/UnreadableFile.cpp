/*
 * Takes away a file's permission bits and the thread's power to override them, restoring both at
 * the end. Capabilities belong to a thread, so destroy the object on the one that made it.
 */
#include "support/UnreadableFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr __u32 kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
} // namespace

UnreadableFile::UnreadableFile(const QString &file)
    : file_(file), before_(QFile::permissions(file)) {
  QFile::setPermissions(file_, {});
  if (::syscall(SYS_capget, &header_, saved_) != 0) {
    return;
  }
  __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
  // Only the effective set shrinks; the permitted set keeps both, which lets the destructor raise
  // them again.
  less[0].effective &= ~kOverrides;
  dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
}

UnreadableFile::~UnreadableFile() {
  if (dropped_) {
    ::syscall(SYS_capset, &header_, saved_);
  }
  QFile::setPermissions(file_, before_);
}

bool UnreadableFile::holds() const {
  const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY);
  if (fd >= 0) {
    ::close(fd);
  }
  return fd < 0;
}

void UnreadableFile::withoutOverridesAfterExec() {
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}
