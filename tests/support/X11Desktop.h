#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTemporaryDir;

// An X server of the test's own with a window manager (openbox unless the case asks
// for icewm; both publish the work area) and, when asked, a notification area (trayer)
// docked at one edge with its room kept off the work area. A desktop case runs one case of this
// program again on that display for the part inside the windows.
class X11Desktop {
public:
  ~X11Desktop();

  // Xvfb, openbox, trayer, xdotool, xprop, xwininfo or xmessage missing: its name.
  static QString missingTool();
  // Why a desktop case cannot run in this program (not on xcb, a tool or the window
  // manager missing); empty when it can.
  static QString whyNot(const QString &windowManager = QStringLiteral("openbox"));
  // The edge "top", "bottom", "left" or "right" for the panel; empty for none.
  bool start(const QString &trayEdge, const QString &windowManager = QStringLiteral("openbox"));
  // The same with a panel of that kind: "trayer" (an XEmbed tray), or "xfce4-panel" at the
  // bottom edge with its status tray alone, which hosts StatusNotifier items over a session
  // bus of this desktop's own (the inner runs get it) as KDE and GNOME do.
  bool start(const QString &trayEdge, const QString &windowManager, const QString &panel);
  // The panel's or its session bus's program missing: its name.
  static QString missingPanel(const QString &panel);
  QRect workArea() const;
  // The DISPLAY value of this desktop's X server.
  QString display() const { return display_; }
  // Ends the X server as a logout or a display manager's restart does (SIGTERM) and
  // waits for it; the window manager and the panel end with their display.
  void endServer();
  // Runs the case (Suite.Name) of this program on the desktop, killed when it has not ended
  // within ms. A pass only when the run ended by itself with status 0, and gtest's summary and
  // its report both say that this one case ran and passed; else why not, and its output.
  ::testing::AssertionResult runInner(const QString &testName, int ms = InnerMs);
  static constexpr int InnerMs = 90000;

  // Inside: the work area the outer case saw, and whether this run is one.
  static bool inner();
  static QRect innerWorkArea();

private:
  bool startOnce(const QString &trayEdge, const QString &windowManager);
  void stop();
  QString root(const char *property) const;

  QProcess xvfb_, windowManager_, trayer_;
  QString display_;
  // xfce4-panel, its session bus and its configuration.
  bool startXfcePanel(QProcessEnvironment env);
  QString panel_ = QStringLiteral("trayer");
  QProcess bus_, xfcePanel_;
  QString busAddress_;
  std::shared_ptr<QTemporaryDir> panelConfig_;
};

// A session bus address that names no bus: set where a desktop has none, since an unset
// one has D-Bus start a bus of its own (dbus-launch, where installed), which writes
// ~/.dbus and outlives the run.
inline const char *const NoSessionBus = "unix:path=/dev/null/no-session-bus";

namespace X11Tools {

// trayer's arguments for a notification area docked at the edge, its room kept off the
// work area.
QStringList trayerArguments(const QString &edge);
// Runs xdotool while the windows go on answering their events.
bool xdotool(const QStringList &arguments);
// The StatusNotifier items registered on the session bus (xfce4-panel's desktop).
QStringList statusNotifierItems();
// The icon xfce4-panel's status tray shows, in screen pixels: the picture the screen shows
// in the tray; invalid when it shows none within the time (the events run meanwhile).
QRect statusIcon(int ms = 15000);
// A menu xfce4-panel's status tray has open (its own or an item's), in screen pixels; invalid
// when none is open.
QRect statusTrayMenu();
// The first window of this program docked in trayer's panel, in screen pixels.
QRect embeddedIcon();
// The same, once the panel has docked it (the events run meanwhile); invalid when it has not
// within the time.
QRect dockedIcon(int ms = 15000);
// The _NET_WM_STATE atoms of a window, as xprop prints them.
QString netWmState(const QWidget *window);
// A window id as xprop prints it.
QString hexId(WId id);
// Whether the X server shows the window (xwininfo's map state).
bool viewable(const QWidget *window);
// The X server has the window where and as large as Qt takes it to be, so that a click at a
// widget's place lands on it.
bool placed(const QWidget *window);
// A list of window ids on the root window (the stacking list bottom first).
QStringList rootWindows(const char *property);
// The window is up: shown and not minimised for Qt, viewable, Normal for the window manager,
// the one the screen shows at its centre and the active one; else what the X server and the
// window manager show of it and of the other window.
::testing::AssertionResult up(const QWidget *window, const QString &other);
// A real click in the middle of the widget, the events answered meanwhile.
void click(QWidget *w);
// The same at a point of the widget.
void click(QWidget *w, QPoint at);
// The same click started and left to run, for a click that opens a modal window.
void startClick(QProcess &xdotool, QWidget *w);
// The window minimised the desktop's way, as a task bar does (WM_CHANGE_STATE, IconicState).
void minimise(const QWidget *window);
// The window closed the desktop's way, as a task bar does (_NET_CLOSE_WINDOW).
void closeByDesktop(const QWidget *window);

} // namespace X11Tools
