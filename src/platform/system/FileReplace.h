#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file without ever leaving it half written. The new content goes into a new file in
// the same folder: unnamed where the file system allows it, else under the hidden name
// ".<file name><marker><6 letters or digits>". That file is locked from its creation on, is
// written, checked and flushed, is then given its hidden name (when it had none) and only then
// renamed over the file. A failure at any step leaves the file as it was and takes the new one
// away; a writer that dies may leave its named temporary, which removeStale takes away once its
// lock is free.
namespace FileReplace {

// A descriptor closed with its owner.
class Descriptor {
public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
  bool close();

private:
  int fd_;
};

// Writes n bytes at offset, a short write continued; false (errno set) when a write fails or
// makes no progress.
bool writeAll(int fd, const char *data, qint64 n, qint64 offset);

// Copies the extended attributes (for example the DOS attributes kept by the program); false when
// one of the user's own cannot be set.
bool copyAttributes(int from, int to);

// The steps of a replacement, told to an observer as they are reached (a test may end the process
// there; Flushed is told once the new file's content is on the disk), and whether the new file
// may be made unnamed where the file system allows.
enum class Step { Created, Written, Flushed, Named, Replaced };
void setStepObserver(void (*observer)(Step));
void setUnnamedTemporaries(bool allowed);
void reached(Step step);
bool unnamedTemporaries();

// The new file of one replacement, in the folder of the file it replaces. It is locked for as long
// as it lives; a named one that did not replace its file is removed with it.
class Temporary {
public:
  // folder: a descriptor of the folder; base: the name of the file replaced.
  Temporary(int folder, QByteArray base, const char *marker);
  ~Temporary();
  Temporary(const Temporary &) = delete;
  Temporary &operator=(const Temporary &) = delete;

  // Unnamed; false (errno set) where the file system makes no unnamed files.
  bool createUnnamed(int mode);
  // Under a hidden name of the marker.
  bool createNamed(int mode);
  int fd() const { return fd_.get(); }
  bool named() const { return !name_.isEmpty(); }
  // Gives the unnamed file its hidden name.
  bool giveName();
  // Removes the named file now; false (errno set) when it could not be.
  bool remove();
  // Renames the named file over target (a full path); the file is then no longer removed.
  bool replace(const QByteArray &target);

private:
  int folder_;
  QByteArray base_;
  const char *marker_;
  Descriptor fd_;
  QByteArray name_; // relative to the folder; empty while the file has no name
};

// Removes the marker's temporaries in the folder whose writer is gone: a writer holds the lock of
// its temporary until it is renamed, so a free lock means nobody will finish it. Names of other
// patterns are never touched.
void removeStale(int folder, const char *marker);
void removeStale(const QString &folder, const char *marker);

// The marker of the temporaries of write().
extern const char kSaveMarker[];

// Replaces the file's content with bytes, or creates the file in an existing folder. A file that
// exists keeps its permissions, owner and extended attributes; through a symbolic link the file
// it names is replaced. 0 when done, else the error number (errno) of the step that failed: the
// file then stays byte for byte as it was. A read-only file or a folder in its place is refused.
int write(const QString &path, const QByteArray &bytes);

// Whether write() could replace the file now with as many bytes, by trying what it needs short
// of writing it: its place is found, the file (when it exists) opens for writing, and a new file
// in its folder takes that many bytes, which are put on the disk before it is removed. 0 when
// it could, else the error number of the step that failed (a full disk or a spent quota, a
// read-only mount, an immutable or append-only file, an immutable folder, a folder the process
// may not write). An append-only folder, where no file can be removed or replaced, is refused
// with EPERM before anything is made in it. Nothing of the file or its folder changes.
int tryWrite(const QString &path, qint64 bytes);

// Whether a new file of as many bytes could be made in the folder now, tried the same way.
int tryWriteIn(const QString &folder, qint64 bytes);

// Removes the stale temporaries that write() may have left in the folder.
void removeStaleSaves(const QString &folder);

} // namespace FileReplace
