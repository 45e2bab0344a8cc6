/*
 * Divides 1440 by the primary screen's logical dots per inch, assuming 96 without a screen.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int fromDpi(double dpi) {
  if (dpi <= 0) {
    return 15;
  }
  // Rounds to nearest: 110 dots per inch give 13.09, so 13.
  const int t = static_cast<int>(1440.0 / dpi + 0.5);
  return t > 0 ? t : 1;
}
} // namespace

namespace Twips {

int perPixelX() {
  const QScreen *s = QGuiApplication::primaryScreen();
  return fromDpi(s ? s->logicalDotsPerInchX() : 96.0);
}

int perPixelY() {
  const QScreen *s = QGuiApplication::primaryScreen();
  return fromDpi(s ? s->logicalDotsPerInchY() : 96.0);
}

} // namespace Twips
