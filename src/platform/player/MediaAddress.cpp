/*
 * Decides from the text of an address whether it may be opened, and in what form. A scheme settles
 * the matter first, without touching the disk; only text without one is treated as a path and
 * checked there.
 */
#include "platform/player/MediaAddress.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "scheme:" at the start of the text, as in an address.
QString schemeOf(const QString &url) {
  static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const auto m = re.match(url);
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

} // namespace

bool isNetworkAddress(const QString &url) {
  const QString scheme = schemeOf(url);
  // The slashes are required too: "http:name" has an accepted scheme but is still refused.
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         url.mid(scheme.size() + 1).startsWith(QLatin1String("//"));
}

MediaAddress classifyMediaAddress(const QString &url) {
  MediaAddress a;
  if (url.isEmpty()) {
    return a;
  }
  const QString scheme = schemeOf(url);
  if (!scheme.isEmpty()) {
    if (isNetworkAddress(url)) {
      a.kind = AddressKind::Network;
      a.target = scheme + url.mid(scheme.size());
    } else {
      a.kind = AddressKind::Refused;
      a.reason = QStringLiteral("Address scheme not allowed: %1").arg(scheme);
    }
    return a;
  }
  const QFileInfo info(url);
  // A path that does not exist passes as a LocalFile.
  if (info.exists() && !info.isFile()) {
    a.kind = AddressKind::Refused;
    a.reason = QStringLiteral("Not a regular file: %1").arg(url);
    return a;
  }
  a.kind = AddressKind::LocalFile;
  // An absolute path never reads as an address to the media engine.
  a.target = info.absoluteFilePath();
  return a;
}
