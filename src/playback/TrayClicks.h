#pragma once

#include <QSystemTrayIcon>

#include <optional>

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

  // An activation that comes now.
  int message(QSystemTrayIcon::ActivationReason reason);
  // An activation that came at `atMs` on a steady clock of milliseconds.
  int message(QSystemTrayIcon::ActivationReason reason, qint64 atMs);

private:
  // When the last press that began no double-click came.
  std::optional<qint64> lastPressMs_;
};
