#pragma once

#include <QFileDevice>
#include <QString>

#include <linux/capability.h>

// A file that the calling thread cannot read while the object lives, even as root: its
// permission bits allow nothing, and root's overrides of them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH) leave the thread's effective capabilities until the end.
class UnreadableFile {
public:
  explicit UnreadableFile(const QString &file);
  ~UnreadableFile();
  UnreadableFile(const UnreadableFile &) = delete;
  UnreadableFile &operator=(const UnreadableFile &) = delete;

  // Whether opening the file for reading is refused here.
  bool holds() const;
  // For a child process between its fork and its exec (QProcess's child modifier): a
  // program it runs as root gets neither override.
  static void withoutOverridesAfterExec();

private:
  QString file_;
  QFileDevice::Permissions before_;
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};
