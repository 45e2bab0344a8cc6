#include "platform/system/FileReplace.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace FileReplace {

const char kSaveMarker[] = ".filesave-";

namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr int kRandomLength = 6;

void (*stepObserver)(Step) = nullptr;
bool unnamedAllowed = true;

bool isTemporaryName(const char *name, const char *marker) {
  const size_t n = std::strlen(name);
  const size_t markerLength = std::strlen(marker);
  if (name[0] != '.' || n < 1 + markerLength + kRandomLength) {
    return false;
  }
  const char *at = name + n - kRandomLength - markerLength;
  if (std::memcmp(at, marker, markerLength) != 0) {
    return false;
  }
  for (const char *c = at + markerLength; *c; ++c) {
    if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) {
      return false;
    }
  }
  return true;
}

QByteArray temporaryName(const QByteArray &base, const char *marker) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray name = '.' + base + marker;
  for (int i = 0; i < kRandomLength; ++i) {
    name += letters[QRandomGenerator::system()->bounded(int(sizeof(letters) - 1))];
  }
  return name;
}

bool sameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool Descriptor::close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

bool writeAll(int fd, const char *data, qint64 n, qint64 offset) {
  while (n > 0) {
    const ssize_t w = ::pwrite(fd, data, size_t(qMin(n, kChunk)), offset);
    if (w < 0 && errno == EINTR) {
      continue;
    }
    if (w <= 0) {
      if (w == 0) {
        errno = EIO;
      }
      return false;
    }
    data += w;
    n -= w;
    offset += w;
  }
  return true;
}

bool copyAttributes(int from, int to) {
  const ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size <= 0) {
    return size == 0 || errno == ENOTSUP;
  }
  QByteArray names(size, '\0');
  const ssize_t n = ::flistxattr(from, names.data(), size_t(names.size()));
  if (n < 0) {
    return false;
  }
  for (const QByteArray &name : names.left(n).split('\0')) {
    if (name.isEmpty()) {
      continue;
    }
    const ssize_t v = ::fgetxattr(from, name.constData(), nullptr, 0);
    if (v < 0) {
      continue;
    }
    QByteArray value(v, '\0');
    const ssize_t got = ::fgetxattr(from, name.constData(), value.data(), size_t(value.size()));
    // Only the user's own attributes must follow; others depend on rights we may lack.
    if (got >= 0 && ::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0 &&
        name.startsWith("user.")) {
      return false;
    }
  }
  return true;
}

void setStepObserver(void (*observer)(Step)) {
  stepObserver = observer;
}

void setUnnamedTemporaries(bool allowed) {
  unnamedAllowed = allowed;
}

void reached(Step step) {
  if (stepObserver) {
    stepObserver(step);
  }
}

bool unnamedTemporaries() {
  return unnamedAllowed;
}

Temporary::Temporary(int folder, QByteArray base, const char *marker)
    : folder_(folder), base_(std::move(base)), marker_(marker) {}

Temporary::~Temporary() {
  if (!name_.isEmpty()) {
    const int saved = errno;
    ::unlinkat(folder_, name_.constData(), 0);
    errno = saved;
  }
}

bool Temporary::createUnnamed(int mode) {
  fd_.reset(::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  return fd_.get() >= 0 && ::flock(fd_.get(), LOCK_EX) == 0;
}

// A cleaner that locked the new name first removes it, so a file found unlinked once locked is
// given up for another. Where the file system has no locks, cleaners cannot lock it either and
// leave it alone.
bool Temporary::createNamed(int mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = temporaryName(base_, marker_);
    fd_.reset(::openat(folder_, name.constData(),
                       O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd_.get() < 0) {
      if (errno == EEXIST || errno == EINTR) {
        continue;
      }
      return false;
    }
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      fd_.close();
      continue;
    }
    struct stat opened {};
    struct stat now {};
    if (::fstat(fd_.get(), &opened) == 0 && opened.st_nlink > 0 &&
        ::fstatat(folder_, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(opened, now)) {
      name_ = name;
      return true;
    }
    fd_.close();
  }
  errno = EEXIST;
  return false;
}

bool Temporary::giveName() {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_.get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = temporaryName(base_, marker_);
    if (::linkat(AT_FDCWD, self.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = name;
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

bool Temporary::remove() {
  if (name_.isEmpty() || ::unlinkat(folder_, name_.constData(), 0) != 0) {
    return false;
  }
  name_.clear();
  return true;
}

bool Temporary::replace(const QByteArray &target) {
  if (name_.isEmpty() ||
      ::renameat(folder_, name_.constData(), AT_FDCWD, target.constData()) != 0) {
    return false;
  }
  name_.clear();
  return true;
}

void removeStale(int folder, const char *marker) {
  const int listed = ::dup(folder);
  DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) {
      ::close(listed);
    }
    return;
  }
  while (const struct dirent *entry = ::readdir(dir)) {
    const char *name = entry->d_name;
    struct stat before {};
    if (!isTemporaryName(name, marker) ||
        ::fstatat(folder, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) {
      continue;
    }
    Descriptor fd(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    struct stat now {};
    if (fd.get() >= 0 && ::fstat(fd.get(), &opened) == 0 && sameFile(before, opened) &&
        ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, now)) {
      ::unlinkat(folder, name, 0);
    }
  }
  ::closedir(dir);
}

void removeStale(const QString &folder, const char *marker) {
  Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    removeStale(fd.get(), marker);
  }
}

void removeStaleSaves(const QString &folder) {
  removeStale(folder, kSaveMarker);
}

namespace {

// Where the new file goes: the file replaced (symbolic links resolved) and its folder.
struct Place {
  QByteArray target;
  QByteArray base;
  Descriptor folder;  // for the calls relative to the folder
  Descriptor listing; // for flushing it; -1 when it cannot be read
};

// 0, or the error number of the place that cannot take the file.
int findPlace(const QString &path, Place &where, Descriptor &original, struct stat &st) {
  const QByteArray name = QFile::encodeName(path);
  char real[PATH_MAX];
  if (::realpath(name.constData(), real)) {
    where.target = real;
    original.reset(::open(real, O_RDONLY | O_CLOEXEC));
    if (original.get() < 0 || ::fstat(original.get(), &st) != 0) {
      return errno;
    }
    if (S_ISDIR(st.st_mode)) {
      return EISDIR;
    }
    if (!S_ISREG(st.st_mode)) {
      return EINVAL;
    }
    if (::access(real, W_OK) != 0) {
      return errno;
    }
  } else {
    if (errno != ENOENT) {
      return errno;
    }
    // A new file, in a folder that must exist.
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? name.left(slash) : slash == 0 ? "/" : ".";
    if (!::realpath(folder.constData(), real)) {
      return errno;
    }
    where.target = QByteArray(real) + '/' + name.mid(slash + 1);
  }
  const qsizetype slash = where.target.lastIndexOf('/');
  const QByteArray folder = slash > 0 ? where.target.left(slash) : QByteArray("/");
  where.base = where.target.mid(slash + 1);
  where.folder.reset(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  where.listing.reset(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return where.folder.get() < 0 ? errno : 0;
}

// Puts the file's content on the disk; the step Flushed is told once it is there.
bool flush(int fd) {
  if (::fsync(fd) != 0) {
    return false;
  }
  reached(Step::Flushed);
  return true;
}

enum class Outcome { Done, Failed, Unsupported };

// One attempt, with an unnamed or a named new file; error takes the number of a failure.
Outcome attempt(const Place &where, int original, const struct stat &st, const QByteArray &bytes,
                bool unnamed, int &error) {
  Temporary file(where.folder.get(), where.base, kSaveMarker);
  // A new file takes the permissions the process gives new files; a replaced one the old one's.
  const int mode = original >= 0 ? 0600 : 0666;
  if (unnamed ? !file.createUnnamed(mode) : !file.createNamed(mode)) {
    error = errno;
    return unnamed ? Outcome::Unsupported : Outcome::Failed;
  }
  reached(Step::Created);
  bool ok = writeAll(file.fd(), bytes.constData(), bytes.size(), 0);
  error = ok ? 0 : errno;
  reached(Step::Written);
  struct stat written {};
  if (ok && ::fstat(file.fd(), &written) != 0) {
    ok = false;
    error = errno;
  } else if (ok && written.st_size != bytes.size()) {
    ok = false;
    error = EIO;
  }
  if (ok && original >= 0) {
    if (::fchown(file.fd(), st.st_uid, st.st_gid) != 0) {
      // Another owner is only possible with rights we may lack; the group may still follow.
      [[maybe_unused]] const int r = ::fchown(file.fd(), uid_t(-1), st.st_gid);
    }
    ok = ::fchmod(file.fd(), st.st_mode & 07777) == 0 && copyAttributes(original, file.fd());
    error = ok ? 0 : errno;
  }
  if (ok && !flush(file.fd())) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    return Outcome::Failed;
  }
  if (unnamed) {
    if (!file.giveName()) {
      error = errno;
      return error == ENOSPC || error == EDQUOT ? Outcome::Failed : Outcome::Unsupported;
    }
    reached(Step::Named);
  }
  if (!file.replace(where.target)) {
    error = errno;
    return Outcome::Failed;
  }
  reached(Step::Replaced);
  if (where.listing.get() >= 0) {
    ::fsync(where.listing.get());
  }
  return Outcome::Done;
}

// Room for as many bytes in the open file, put on the disk: the file system reserves the blocks
// where it can, without a byte written (a large library's try stays quick); elsewhere the bytes
// are written, no hole and nothing that compresses away, so that it finds room for each of them.
bool takeRoom(int fd, qint64 bytes) {
  if (::fallocate(fd, 0, 0, bytes) != 0) {
    if (errno != EOPNOTSUPP) {
      return false;
    }
    std::vector<quint32> noise(size_t((qMin(bytes, kChunk) + 3) / 4));
    QRandomGenerator::global()->fillRange(noise.data(), qsizetype(noise.size()));
    const char *slice = reinterpret_cast<const char *>(noise.data());
    for (qint64 at = 0; at < bytes; at += kChunk) {
      if (!writeAll(fd, slice, qMin(kChunk, bytes - at), at)) {
        return false;
      }
    }
  }
  return ::fsync(fd) == 0;
}

// Whether the folder (open for reading) lets entries be made in it but none go: its append-only
// attribute, where the file system keeps one. A file made there could never be removed, nor a
// new file renamed over an old one.
bool appendOnly(int listing) {
  int flags = 0;
  return listing >= 0 && ::ioctl(listing, FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & FS_APPEND_FL) != 0;
}

// A new file in the folder that takes as many bytes, then removed: 0, else the error number of
// the step that failed (the file is then removed with its Temporary). An append-only folder is
// refused before anything is made in it.
int tryRoom(int folder, int listing, const QByteArray &base, qint64 bytes) {
  if (appendOnly(listing)) {
    return EPERM;
  }
  Temporary file(folder, base, kSaveMarker);
  if (!file.createNamed(0600)) {
    return errno;
  }
  if (bytes > 0 && !takeRoom(file.fd(), bytes)) {
    return errno;
  }
  return file.remove() ? 0 : errno;
}

} // namespace

int tryWrite(const QString &path, qint64 bytes) {
  Place where;
  Descriptor original;
  struct stat st {};
  if (const int error = findPlace(path, where, original, st)) {
    return error;
  }
  if (original.get() >= 0) {
    // Opened without O_TRUNC: the file stays as it is.
    const Descriptor writable(::open(where.target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (writable.get() < 0) {
      return errno;
    }
  }
  return tryRoom(where.folder.get(), where.listing.get(), where.base, bytes);
}

int tryWriteIn(const QString &folder, qint64 bytes) {
  const QByteArray name = QFile::encodeName(folder);
  const Descriptor where(::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (where.get() < 0) {
    return errno;
  }
  const Descriptor listing(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return tryRoom(where.get(), listing.get(), QByteArrayLiteral("try"), bytes);
}

int write(const QString &path, const QByteArray &bytes) {
  Place where;
  Descriptor original;
  struct stat st {};
  if (const int error = findPlace(path, where, original, st)) {
    return error;
  }
  int error = 0;
  Outcome done = Outcome::Unsupported;
  if (unnamedAllowed) {
    done = attempt(where, original.get(), st, bytes, true, error);
  }
  if (done == Outcome::Unsupported) {
    done = attempt(where, original.get(), st, bytes, false, error);
  }
  return done == Outcome::Done ? 0 : (error ? error : EIO);
}

} // namespace FileReplace
