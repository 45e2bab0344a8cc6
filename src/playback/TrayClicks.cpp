#include "playback/TrayClicks.h"

#include <QApplication>

int TrayClicks::message(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
  case QSystemTrayIcon::Trigger:
    if (lastPress_.isValid() && !lastPress_.hasExpired(QApplication::doubleClickInterval())) {
      lastPress_.invalidate();
      return DoubleClick;
    }
    lastPress_.start();
    return Press;
  case QSystemTrayIcon::DoubleClick:
    lastPress_.invalidate();
    return DoubleClick;
  default:
    return 0;
  }
}
