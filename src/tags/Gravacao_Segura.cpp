#include "tags/Gravacao_Segura.h"

#include "platform/system/FileReplace.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gravacao_Segura {

namespace {

constexpr qint64 kChunk = 1 << 20;
// Temporaries are named ".<file name><marker><6 letters or digits>"; the marker tells them from
// the temporaries of other programs, which are never touched.
constexpr char kMarker[] = ".tagwrite-";
// Audio shorter than this is copied: moving the padding would not pay.
constexpr qint64 kShareFrom = 1 << 20;

using FileReplace::Descriptor;
using FileReplace::reached;
using FileReplace::writeAll;

bool readAll(int fd, char *data, qint64 n, qint64 offset) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, data, size_t(n), offset);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      return false;
    }
    data += r;
    n -= r;
    offset += r;
  }
  return true;
}

bool copyThroughMemory(int from, qint64 src, int to, qint64 dst, qint64 n) {
  QByteArray chunk;
  for (qint64 done = 0; done < n; done += kChunk) {
    const qint64 k = qMin(kChunk, n - done);
    chunk.resize(k);
    if (!readAll(from, chunk.data(), k, src + done) ||
        !writeAll(to, chunk.constData(), k, dst + done)) {
      return false;
    }
  }
  return true;
}

// Inside the kernel where it can, else through memory. The copy ends short (a failure) when the
// original is shorter than expected.
bool copyInKernel(int from, qint64 src, int to, qint64 dst, qint64 n) {
  loff_t in = src, out = dst;
  while (n > 0) {
    const ssize_t r = ::copy_file_range(from, &in, to, &out, size_t(qMin<qint64>(n, 1 << 30)), 0);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r < 0 && (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP ||
                  errno == EBADF)) {
      return copyThroughMemory(from, in, to, out, n);
    }
    if (r <= 0) {
      return false;
    }
    n -= r;
  }
  return true;
}

// Shares the blocks of the original where the file system clones them: both offsets must lie
// at the same place within a block, and only whole blocks are cloned.
bool copyRange(int from, qint64 src, int to, qint64 dst, qint64 n, qint64 block) {
  if (block > 0 && src % block == dst % block) {
    const qint64 head = qMin(n, (block - src % block) % block);
    const qint64 middle = (n - head) / block * block;
    if (middle > 0) {
      struct file_clone_range clone {};
      clone.src_fd = from;
      clone.src_offset = quint64(src + head);
      clone.src_length = quint64(middle);
      clone.dest_offset = quint64(dst + head);
      if (copyInKernel(from, src, to, dst, head) && ::ioctl(to, FICLONERANGE, &clone) == 0) {
        const qint64 tail = head + middle;
        return copyInKernel(from, src + tail, to, dst + tail, n - tail);
      }
    }
  }
  return copyInKernel(from, src, to, dst, n);
}

bool sameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct Original {
  int fd;
  struct stat st;
};

// The original as it was when the rewrite began: same file, size and change times.
bool unchanged(const Original &o) {
  struct stat now {};
  return ::fstat(o.fd, &now) == 0 && sameFile(now, o.st) && now.st_size == o.st.st_size &&
         now.st_mtim.tv_sec == o.st.st_mtim.tv_sec && now.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec &&
         now.st_ctim.tv_sec == o.st.st_ctim.tv_sec && now.st_ctim.tv_nsec == o.st.st_ctim.tv_nsec;
}

bool writeParts(const Original &o, int to, const std::vector<Parte> &parts, qint64 *size) {
  struct stat st {};
  const qint64 block = ::fstat(to, &st) == 0 ? qint64(st.st_blksize) : 0;
  qint64 at = 0;
  for (const Parte &p : parts) {
    const bool ok = p.inicio < 0 ? writeAll(to, p.bytes.constData(), p.bytes.size(), at)
                                 : copyRange(o.fd, p.inicio, to, at, p.comprimento, block);
    if (!ok) {
      return false;
    }
    at += p.inicio < 0 ? p.bytes.size() : p.comprimento;
  }
  *size = at;
  return true;
}

// The new file takes the original's owner, permissions, extended attributes and times.
bool takeAttributes(const Original &o, int to) {
  if (::fchown(to, o.st.st_uid, o.st.st_gid) != 0) {
    // Another owner is only possible with rights we may lack; the group may still follow.
    [[maybe_unused]] const int r = ::fchown(to, uid_t(-1), o.st.st_gid);
  }
  const struct timespec times[2] = {o.st.st_atim, o.st.st_mtim};
  return ::fchmod(to, o.st.st_mode & 07777) == 0 && FileReplace::copyAttributes(o.fd, to) &&
         ::futimens(to, times) == 0;
}

enum class Outcome { Done, Failed, Unsupported };

struct Place {
  QByteArray target; // the file rewritten, symbolic links resolved
  QByteArray folder;
  QByteArray base;
  int folderFd;  // for the calls relative to the folder
  int listingFd; // for listing and flushing it; -1 when it cannot be read
};

Outcome rewrite(const Place &where, const Original &o, const std::vector<Parte> &parts,
                const std::function<bool(int)> &verify, bool unnamed) {
  FileReplace::Temporary file(where.folderFd, where.base, kMarker);
  if (unnamed ? !file.createUnnamed(0600) : !file.createNamed(0600)) {
    return unnamed ? Outcome::Unsupported : Outcome::Failed;
  }
  reached(Step::Created);

  qint64 size = 0;
  bool ok = writeParts(o, file.fd(), parts, &size);
  reached(Step::Written);
  struct stat st {};
  ok = ok && ::fstat(file.fd(), &st) == 0 && st.st_size == size && takeAttributes(o, file.fd()) &&
       ::fsync(file.fd()) == 0 && unchanged(o);
  reached(Step::Flushed);
  ok = ok && (!verify || verify(file.fd()));

  if (ok && unnamed) {
    if (!file.giveName()) {
      return Outcome::Unsupported;
    }
    reached(Step::Named);
  }
  if (!ok || !file.replace(where.target)) {
    return Outcome::Failed;
  }
  reached(Step::Replaced);
  return Outcome::Done;
}

QByteArray realTarget(const QString &path) {
  char real[PATH_MAX];
  const QByteArray name = QFile::encodeName(path);
  return ::realpath(name.constData(), real) ? QByteArray(real) : QByteArray();
}

// The block size of the file system holding the file when it shares blocks between files (tried
// by cloning the file's first block into an unnamed file beside it), else 0.
qint64 sharedBlockSize(const QByteArray &target) {
  Descriptor original(::open(target.constData(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (original.get() < 0 || ::fstat(original.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_blksize <= 0 || st.st_size < st.st_blksize) {
    return 0;
  }
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
  Descriptor probe(::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  struct file_clone_range clone {};
  clone.src_fd = original.get();
  clone.src_length = quint64(st.st_blksize);
  return probe.get() >= 0 && ::ioctl(probe.get(), FICLONERANGE, &clone) == 0 ? st.st_blksize : 0;
}

} // namespace

qint64 sharedBlockPadding(const QString &path, qint64 tagLength, qint64 padding, qint64 audioStart,
                          qint64 audioLength) {
  if (audioLength < kShareFrom) {
    return padding;
  }
  const qint64 block = sharedBlockSize(realTarget(path));
  if (block <= 0) {
    return padding;
  }
  const qint64 off = ((tagLength + padding - audioStart) % block + block) % block;
  if (off == 0) {
    return padding;
  }
  return padding >= off ? padding - off : padding + block - off;
}

bool Reescrever(const QString &caminho, const std::vector<Parte> &partes,
                const std::function<bool(int)> &verificar) {
  // Through a symbolic link, the file it names is the one rewritten.
  Place where;
  where.target = realTarget(caminho);
  if (where.target.isEmpty()) {
    return false;
  }
  Descriptor original(::open(where.target.constData(), O_RDONLY | O_CLOEXEC));
  Original o{original.get(), {}};
  if (o.fd < 0 || ::fstat(o.fd, &o.st) != 0 || !S_ISREG(o.st.st_mode) ||
      !(o.st.st_mode & S_IWUSR) || ::access(where.target.constData(), W_OK) != 0) {
    return false;
  }
  for (const Parte &p : partes) {
    if (p.inicio >= 0 && (p.comprimento < 0 || p.inicio + p.comprimento > o.st.st_size)) {
      return false;
    }
  }

  const qsizetype slash = where.target.lastIndexOf('/');
  where.folder = slash > 0 ? where.target.left(slash) : QByteArray("/");
  where.base = where.target.mid(slash + 1);
  // A folder that cannot be listed (write and search rights only) still takes the new file.
  Descriptor folder(::open(where.folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  Descriptor listing(::open(where.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  where.folderFd = folder.get();
  where.listingFd = listing.get();
  if (where.folderFd < 0) {
    return false;
  }
  if (where.listingFd >= 0) {
    FileReplace::removeStale(where.listingFd, kMarker);
  }

  Outcome done = Outcome::Unsupported;
  if (FileReplace::unnamedTemporaries()) {
    done = rewrite(where, o, partes, verificar, true);
  }
  if (done == Outcome::Unsupported) {
    done = rewrite(where, o, partes, verificar, false);
  }
  if (done == Outcome::Done && where.listingFd >= 0) {
    ::fsync(where.listingFd);
  }
  return done == Outcome::Done;
}

void setStepObserver(void (*observer)(Step)) {
  FileReplace::setStepObserver(observer);
}

void setUnnamedTemporaries(bool allowed) {
  FileReplace::setUnnamedTemporaries(allowed);
}

} // namespace Gravacao_Segura
