/*
 * Reads and changes file attributes that are split between the permission bits and an extended
 * attribute. get merges the two, while set changes the extended attribute first, then the mode,
 * and writes the earlier attribute value back when the mode change fails. Changes go through
 * writeDos and chmodTo, which first ask the function installed by setRefusal; reads do not ask it.
 * Symbolic links are followed throughout.
 */
#include "platform/system/FileAttributes.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace FileAttributes {

namespace {

constexpr const char *kName = "user.DOSATTRIB";
constexpr unsigned kDosBits = Hidden | System | Archive;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::function<bool(Change)> &refusal() {
  static std::function<bool(Change)> f;
  return f;
}

bool allowed(Change c) {
  return !refusal() || refusal()(c);
}

// The whole value of user.DOSATTRIB; nothing when the file has none (or the file
// system keeps no extended attributes).
std::optional<QByteArray> readDos(const QByteArray &path) {
  // The size is asked first and the value read second, so a value that grows in between fails with
  // ERANGE; the size is then asked again, for three tries at most.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = ::getxattr(path.constData(), kName, nullptr, 0);
    if (size < 0) {
      return std::nullopt;
    }
    QByteArray value(qsizetype(size), '\0');
    const ssize_t n = ::getxattr(path.constData(), kName, value.data(), size_t(value.size()));
    if (n >= 0) {
      value.truncate(qsizetype(n));
      return value;
    }
    if (errno != ERANGE) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The bits of the text before the first NUL: "0x" and hex digits; 0 for any other text.
unsigned dosBits(const QByteArray &value) {
  const qsizetype nul = value.indexOf('\0');
  const QByteArray text = (nul < 0 ? value : value.left(nul)).trimmed();
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return 0;
  }
  bool ok = false;
  const uint bits = text.mid(2).toUInt(&ok, 16);
  return ok ? bits : 0;
}

bool writeDos(const QByteArray &path, const std::optional<QByteArray> &value) {
  if (!allowed(Change::DosAttributes)) {
    errno = ENOTSUP;
    return false;
  }
  if (!value) {
    // No value means the attribute should be absent, so finding it already gone (ENODATA) counts
    // as success.
    return ::removexattr(path.constData(), kName) == 0 || errno == ENODATA;
  }
  return ::setxattr(path.constData(), kName, value->constData(), size_t(value->size()), 0) == 0;
}

bool chmodTo(const QByteArray &path, mode_t mode) {
  if (!allowed(Change::Permissions)) {
    errno = EPERM;
    return false;
  }
  return ::chmod(path.constData(), mode) == 0;
}

// Not a symmetric switch: 0664 turned on gives 0444, and turned off again gives 0644, without the
// group's write bit.
mode_t readOnlyMode(mode_t mode, bool on) {
  return on ? (mode & ~kWriteBits) : (mode | S_IWUSR);
}

} // namespace

bool hiddenOrSystem(const QByteArray &localPath) {
  char buffer[64];
  const ssize_t n = ::getxattr(localPath.constData(), kName, buffer, sizeof(buffer));
  unsigned bits = 0;
  if (n >= 0) {
    bits = dosBits(QByteArray(buffer, qsizetype(n)));
  } else if (errno == ERANGE) {
    // The value is longer than the stack buffer, so it is read again at its full size; any other
    // error leaves the bits at 0.
    bits = dosBits(readDos(localPath).value_or(QByteArray()));
  }
  return (bits & (Hidden | System)) != 0;
}

std::optional<unsigned> get(const QString &path) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(p.constData(), &st) != 0) {
    return std::nullopt;
  }
  const std::optional<QByteArray> dos = readDos(p);
  // A stored read-only bit is dropped, as the permissions alone decide it: a stored 0x23 on a file
  // of mode 0644 gives 0x22.
  const unsigned others = dos ? dosBits(*dos) & ~unsigned(ReadOnly) : 0;
  return others | ((st.st_mode & S_IWUSR) ? 0u : unsigned(ReadOnly));
}

bool set(const QString &path, unsigned value) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(p.constData(), &st) != 0) {
    return false;
  }
  // The extended attribute first: it is the change a file system refuses most.
  const std::optional<QByteArray> before = readDos(p);
  const unsigned had = before ? dosBits(*before) : 0;
  // Only hidden, system and archive are taken from value. With 0x13 stored and 0x21 asked for,
  // 0x11 is kept and 0x20 added, so 0x31 is written; the stored read-only bit stays as it was.
  const unsigned wanted = (had & ~kDosBits) | (value & kDosBits);
  const bool dosChanges = wanted != had;
  if (dosChanges && !writeDos(p, "0x" + QByteArray::number(wanted, 16))) {
    return false;
  }
  const bool wasReadOnly = !(st.st_mode & S_IWUSR);
  const bool readOnlyWanted = (value & ReadOnly) != 0;
  if (wasReadOnly != readOnlyWanted &&
      !chmodTo(p, readOnlyMode(st.st_mode & 07777, readOnlyWanted))) {
    // The old value goes back whole, including what followed its NUL, or the attribute is removed
    // if there was none. errno is kept so that the caller sees why chmod failed.
    if (dosChanges) {
      const int saved = errno;
      writeDos(p, before);
      errno = saved;
    }
    return false;
  }
  return true;
}

bool readOnly(const QString &path) {
  struct stat st {};
  // A path that cannot be examined answers false, just like a writable one.
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

bool setReadOnly(const QString &path, bool on) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (::stat(p.constData(), &st) != 0) {
    return false;
  }
  // The file type bits are masked off before the comparison. Whole modes are compared here, not
  // just the owner's bit as in set, so turning on 0464 still clears the group's write bit and
  // gives 0444.
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = readOnlyMode(mode, on);
  return wanted == mode || chmodTo(p, wanted);
}

void setRefusal(std::function<bool(Change)> allow) {
  refusal() = std::move(allow);
}

} // namespace FileAttributes
