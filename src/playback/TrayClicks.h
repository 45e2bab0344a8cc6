#pragma once

#include <QElapsedTimer>
#include <QSystemTrayIcon>

// Turns a notification-area icon's activations into the message numbers the windows' tray
// handlers take: 513 a left press, 515 a left double-click, 0 nothing to do. An XEmbed tray
// reports a double-click itself; a StatusNotifier panel (xfce4-panel, KDE, GNOME's
// extension) sends one activation per click, so a press that follows the last one within the
// desktop's double-click interval is the double-click. The right button shows the icon's own
// menu, if any, and needs no message. One per icon.
class TrayClicks {
public:
  static constexpr int Press = 513;
  static constexpr int DoubleClick = 515;

  int message(QSystemTrayIcon::ActivationReason reason);

private:
  QElapsedTimer lastPress_;
};
