/*
 * Gives xdg-open the URL in percent-encoded form; an empty URL answers false and starts nothing.
 */
#include "platform/system/DesktopOpen.h"

#include "platform/system/ProgramStart.h"

namespace DesktopOpen {

bool open(const QUrl &url) {
  return !url.isEmpty() && ProgramStart::start(QStringLiteral("xdg-open"),
                                               {QString::fromUtf8(url.toEncoded())}, QString());
}

} // namespace DesktopOpen
