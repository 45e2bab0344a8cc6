#include "platform/system/DosAttributes.h"

#include <sys/xattr.h>

namespace DosAttributes {

unsigned read(const QByteArray &localPath) {
  char buf[64];
  const ssize_t n = getxattr(localPath.constData(), "user.DOSATTRIB", buf, sizeof(buf) - 1);
  if (n <= 2 || buf[0] != '0' || (buf[1] != 'x' && buf[1] != 'X')) {
    return 0;
  }
  // The text may be followed by a NUL and Samba's binary form.
  const QByteArray digits = QByteArray(buf + 2, int(n - 2)).split('\0').value(0).trimmed();
  bool ok = false;
  const unsigned attributes = digits.toUInt(&ok, 16);
  return ok ? attributes : 0;
}

} // namespace DosAttributes
