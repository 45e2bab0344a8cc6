/*
 * Passes an address to the desktop only after webUrl has parsed it and found it acceptable.
 */
#include "platform/system/WebAddress.h"

#include "platform/system/DesktopOpen.h"

#include <QUrl>

namespace WebAddress {

namespace {

QUrl webUrl(const QString &address) {
  const QUrl url(address.trimmed(), QUrl::TolerantMode);
  const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  // An empty QUrl stands for a refusal, which both callers test; "example.org" without a scheme is
  // refused too.
  return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

bool isWebAddress(const QString &address) {
  return !webUrl(address).isEmpty();
}

bool open(const QString &address) {
  const QUrl url = webUrl(address);
  return !url.isEmpty() && DesktopOpen::open(url);
}

} // namespace WebAddress
