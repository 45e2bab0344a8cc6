/*
 * Maps tray activations to message numbers and pairs two close presses into a double-click by
 * remembering the time of the first.
 */
#include "playback/TrayClicks.h"

#include <QApplication>
#include <QDeadlineTimer>

int TrayClicks::message(QSystemTrayIcon::ActivationReason reason) {
  return message(reason, QDeadlineTimer::current().deadline());
}

int TrayClicks::message(QSystemTrayIcon::ActivationReason reason, qint64 atMs) {
  switch (reason) {
  case QSystemTrayIcon::Trigger:
    if (lastPressMs_ && atMs - *lastPressMs_ <= QApplication::doubleClickInterval()) {
      // Forgotten, so three quick presses give Press, DoubleClick, Press.
      lastPressMs_.reset();
      return DoubleClick;
    }
    lastPressMs_ = atMs;
    return Press;
  case QSystemTrayIcon::DoubleClick:
    lastPressMs_.reset();
    return DoubleClick;
  default:
    return 0;
  }
}
