#pragma once

#include <QSystemTrayIcon>

// The tray activations by the message numbers the windows' tray handlers take.
inline int trayMessage(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
  case QSystemTrayIcon::Trigger:
    return 513;
  case QSystemTrayIcon::DoubleClick:
    return 515;
  case QSystemTrayIcon::Context:
    return 517;
  default:
    return 0;
  }
}
