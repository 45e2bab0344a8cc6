#include "support/X11Desktop.h"

#include "support/WindowTestHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const char *const InnerVariable = "CORVIDANE_X11_INNER";
const char *const WorkAreaVariable = "CORVIDANE_X11_WORKAREA";

QString run(const QString &program, const QStringList &arguments, const QString &display = {}) {
  QProcess p;
  if (!display.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
  }
  p.start(program, arguments);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) {
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The pointer moved to a point of the widget, then a click.
QStringList clickArguments(const QWidget *w, QPoint point) {
  const QPoint at = w->mapToGlobal(point);
  // (A synchronous move would wait for ever when the pointer is there already.)
  return {"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click",
          "1"};
}

// This program's connection to the X server.
xcb_connection_t *connection() {
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

struct FreeReply {
  void operator()(void *reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// The root's child that holds the window: the window manager's frame, or the window itself.
xcb_window_t onRoot(xcb_connection_t *c, xcb_window_t window) {
  for (;;) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree || tree->parent == XCB_NONE || tree->parent == tree->root) {
      return tree ? window : XCB_NONE;
    }
    window = tree->parent;
  }
}

// The window the X server shows at the point of the root: the topmost viewable child of
// the root whose rectangle holds it.
xcb_window_t seenAt(xcb_connection_t *c, xcb_window_t root, QPoint point) {
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
  if (!tree) {
    return XCB_NONE;
  }
  const xcb_window_t *children = xcb_query_tree_children(tree.get());
  // Bottom first: the search runs from the top down.
  for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
    const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(c, children[i]);
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(c, children[i]);
    const Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, attributes, nullptr));
    const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometry, nullptr));
    if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE ||
        a->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
      continue;
    }
    const int border = 2 * g->border_width;
    if (QRect(g->x, g->y, g->width + border, g->height + border).contains(point)) {
      return children[i];
    }
  }
  return XCB_NONE;
}

// What the screen shows at the middle of a window: the point in root coordinates, the root's
// child that holds the window and the one shown there.
struct AtCentre {
  QPoint centre;
  xcb_window_t holder = XCB_NONE;
  xcb_window_t seen = XCB_NONE;
};

// The window's rectangle on the root as the X server has it; the root too.
QRect onScreen(xcb_connection_t *c, xcb_window_t window, xcb_window_t *root = nullptr) {
  const Reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (!g) {
    return {};
  }
  const Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window, g->root, 0, 0), nullptr));
  if (!t) {
    return {};
  }
  if (root != nullptr) {
    *root = g->root;
  }
  return QRect(t->dst_x, t->dst_y, g->width, g->height);
}

AtCentre atCentre(xcb_connection_t *c, xcb_window_t window) {
  xcb_window_t root = XCB_NONE;
  const QRect r = onScreen(c, window, &root);
  if (!r.isValid()) {
    return {};
  }
  const QPoint centre(r.x() + r.width() / 2, r.y() + r.height() / 2);
  return {centre, onRoot(c, window), seenAt(c, root, centre)};
}

// A client message about the window to the window manager, as a task bar or a pager sends it.
void toWindowManager(const QWidget *window, const char *type, std::array<std::uint32_t, 5> data) {
  xcb_connection_t *c = connection();
  ASSERT_NE(c, nullptr);
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(type)), type);
  xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, cookie, nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(window->winId());
  e.type = atom->atom;
  std::free(atom);
  std::copy(data.begin(), data.end(), e.data.data32);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char *>(&e));
  xcb_flush(c);
}

// dbus-send's arguments asking the session's StatusNotifier watcher for a property.
QStringList watcherProperty(const QString &name) {
  return {"--session",
          "--print-reply",
          "--dest=org.kde.StatusNotifierWatcher",
          "/StatusNotifierWatcher",
          "org.freedesktop.DBus.Properties.Get",
          "string:org.kde.StatusNotifierWatcher",
          "string:" + name};
}

// Generous: a loaded machine takes its time to start an X server and its tools.
bool waitFor(const std::function<bool()> &condition) {
  QDeadlineTimer deadline(30000);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(100);
  }
  return true;
}

// gtest's closing lines for one case run that passed, none failed or skipped.
bool summaryOfOnePass(const QString &output) {
  const auto line = [&output](const char *pattern) {
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::MultilineOption)
        .match(output)
        .hasMatch();
  };
  return line("^\\[==========\\] 1 test from 1 test suite ran\\.") &&
         line("^\\[  PASSED  \\] 1 test\\.$") && !line("^\\[  (FAILED  |SKIPPED )\\]");
}

// What gtest's XML report says against one run of the case that passed: no report, no case
// or other cases run, the case not run, skipped or failed.
QStringList reportProblems(const QString &path, const QString &testName) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {QStringLiteral("wrote no report")};
  }
  QStringList ran;
  QStringList problems;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) {
      continue;
    }
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == u"testcase") {
      ran << a.value("classname").toString() + '.' + a.value("name").toString();
      if (a.value("status") != u"run") {
        problems << ran.last() + QStringLiteral(" not run");
      } else if (a.value("result") != u"completed") {
        problems << ran.last() + ' ' + a.value("result").toString();
      }
    } else if (xml.name() == u"failure") {
      problems << ran.value(ran.size() - 1) + QStringLiteral(" failed");
    }
  }
  if (xml.hasError()) {
    problems << QStringLiteral("report unreadable: ") + xml.errorString();
  }
  if (ran.isEmpty()) {
    problems.prepend(QStringLiteral("ran no case"));
  } else if (ran != QStringList{testName}) {
    problems.prepend(QStringLiteral("ran %1 cases: %2").arg(ran.size()).arg(ran.join(", ")));
  }
  return problems;
}

} // namespace

X11Desktop::~X11Desktop() {
  stop();
}

void X11Desktop::stop() {
  for (QProcess *p : {&xfcePanel_, &trayer_, &windowManager_, &xvfb_, &bus_}) {
    if (p->state() != QProcess::NotRunning) {
      p->terminate();
      if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
      }
    }
  }
  display_.clear();
  busAddress_.clear();
  panelConfig_.reset();
}

void X11Desktop::endServer() {
  xvfb_.terminate();
  if (!xvfb_.waitForFinished(10000)) {
    xvfb_.kill();
    xvfb_.waitForFinished(3000);
  }
}

QString X11Desktop::missingTool() {
  for (const char *tool :
       {"Xvfb", "openbox", "trayer", "xdotool", "xprop", "xwininfo", "xmessage"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      return tool;
    }
  }
  return {};
}

QString X11Desktop::whyNot(const QString &windowManager) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
    return QStringLiteral("runs with the X11 tests");
  }
  QString tool = missingTool();
  if (tool.isEmpty() && QStandardPaths::findExecutable(windowManager).isEmpty()) {
    tool = windowManager;
  }
  if (!tool.isEmpty()) {
    return tool + QStringLiteral(" is not installed");
  }
  return {};
}

QString X11Desktop::missingPanel(const QString &panel) {
  const QStringList tools = panel == QLatin1String("xfce4-panel")
                                ? QStringList{"xfce4-panel", "dbus-daemon", "dbus-send"}
                                : QStringList{panel};
  for (const QString &tool : tools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      return tool;
    }
  }
  return {};
}

bool X11Desktop::start(const QString &trayEdge, const QString &windowManager,
                       const QString &panel) {
  panel_ = panel;
  return start(trayEdge, windowManager);
}

// A loaded machine now and then leaves a fresh desktop without its window manager or
// panel until the wait ends: such a start is tried once more on a new display.
bool X11Desktop::start(const QString &trayEdge, const QString &windowManager) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (startOnce(trayEdge, windowManager)) {
      return true;
    }
    std::fprintf(stderr, "X11 test desktop %s did not come up (%s: %s)\n", qPrintable(display_),
                 qPrintable(windowManager),
                 qPrintable(windowManager_.readAllStandardError().trimmed()));
    stop();
  }
  return false;
}

bool X11Desktop::startOnce(const QString &trayEdge, const QString &windowManager) {
  // A free display number, away from the ones xvfb-run picks.
  for (int attempt = 0; attempt < 20 && display_.isEmpty(); ++attempt) {
    const int n = 300 + QRandomGenerator::global()->bounded(600);
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
      continue;
    }
    // No reset when the last client leaves: the first look at the root window may end
    // before the window manager connects, and a server resetting then drops that
    // connection, leaving the desktop without its window manager.
    xvfb_.start("Xvfb", {QStringLiteral(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp", "-noreset"});
    if (waitFor([n] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); })) {
      display_ = QStringLiteral(":%1").arg(n);
    } else {
      xvfb_.kill();
      xvfb_.waitForFinished();
    }
  }
  if (display_.isEmpty()) {
    return false;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  windowManager_.setProcessEnvironment(env);
  windowManager_.start(windowManager, windowManager == QLatin1String("openbox")
                                          ? QStringList{"--sm-disable"}
                                          : QStringList{});
  // The window manager is ready once it has published the work area: a panel that
  // maps earlier may keep its room in the work area.
  if (!waitFor([this] {
        return !root("_NET_SUPPORTING_WM_CHECK").contains("not found") && workArea().isValid();
      })) {
    return false;
  }
  if (trayEdge.isEmpty()) {
    return true;
  }
  if (panel_ == QLatin1String("xfce4-panel")) {
    return startXfcePanel(env);
  }
  trayer_.setProcessEnvironment(env);
  trayer_.start("trayer", X11Tools::trayerArguments(trayEdge));
  // The work area leaves the panel's room once the window manager has it.
  return waitFor([this] {
    const QRect a = workArea();
    return a.isValid() && a != QRect(0, 0, 1280, 1024);
  });
}

// One panel at the bottom edge holding the status tray alone.
const char *const XfcePanelChannel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="30"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

bool X11Desktop::startXfcePanel(QProcessEnvironment env) {
  // The panel's settings live in xfconf, whose daemon the bus starts with the bus's
  // environment: both read this desktop's scratch configuration.
  panelConfig_ = std::make_shared<QTemporaryDir>();
  const QString channels = panelConfig_->filePath("xfce4/xfconf/xfce-perchannel-xml");
  QFile channel(channels + "/xfce4-panel.xml");
  if (!QDir().mkpath(channels) || !channel.open(QIODevice::WriteOnly) ||
      channel.write(XfcePanelChannel) < 0) {
    return false;
  }
  channel.close();
  env.insert("XDG_CONFIG_HOME", panelConfig_->path());
  env.insert("NO_AT_BRIDGE", "1");
  bus_.setProcessEnvironment(env);
  bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
  if (!waitFor([this] {
        bus_.waitForReadyRead(100);
        return bus_.canReadLine();
      })) {
    return false;
  }
  busAddress_ = QString::fromLocal8Bit(bus_.readLine()).trimmed();
  env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
  xfcePanel_.setProcessEnvironment(env);
  xfcePanel_.start("xfce4-panel", {"--disable-wm-check"});
  // Ready once its status tray hosts items: a program that looks earlier takes the
  // XEmbed tray the same plugin offers.
  return waitFor([&env] {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start("dbus-send", watcherProperty("IsStatusNotifierHostRegistered"));
    return p.waitForFinished(10000) && p.readAllStandardOutput().contains("boolean true");
  });
}

QString X11Desktop::root(const char *property) const {
  return run("xprop", {"-root", property}, display_);
}

QRect X11Desktop::workArea() const {
  const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
  const auto m = numbers.match(root("_NET_WORKAREA"));
  if (!m.hasMatch()) {
    return {};
  }
  return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
               m.captured(4).toInt());
}

::testing::AssertionResult X11Desktop::runInner(const QString &testName, int ms) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert(InnerVariable, "1");
  const QRect a = workArea();
  env.insert(WorkAreaVariable,
             QStringLiteral("%1,%2,%3,%4").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()));
  // xfce4-panel's session bus, for its status tray; else none, and the notification area
  // is the X11 one trayer offers.
  env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_.isEmpty() ? QString(NoSessionBus) : busAddress_);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const QTemporaryDir folder;
  const QString report = folder.filePath("report.xml");
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=" + testName, "--gtest_output=xml:" + report});
  const bool finished = child.waitForFinished(ms);
  if (!finished) {
    child.kill();
    child.waitForFinished(10000);
  }
  const QString output = QString::fromLocal8Bit(child.readAll());
  QStringList why;
  if (!finished) {
    why << QStringLiteral("did not end within %1 ms, killed").arg(ms);
  } else if (child.exitStatus() == QProcess::CrashExit) {
    why << QStringLiteral("crashed (signal %1)").arg(child.exitCode());
  } else if (child.exitCode() != 0) {
    why << QStringLiteral("exit status %1").arg(child.exitCode());
  }
  if (!summaryOfOnePass(output)) {
    why << QStringLiteral("gtest's summary is not one case passed and none failed or skipped");
  }
  why << reportProblems(report, testName);
  if (!why.isEmpty()) {
    return ::testing::AssertionFailure()
           << testName.toStdString() << ": " << why.join("; ").toStdString() << "\n"
           << output.toStdString();
  }
  return ::testing::AssertionSuccess();
}

bool X11Desktop::inner() {
  return !qEnvironmentVariableIsEmpty(InnerVariable);
}

QRect X11Desktop::innerWorkArea() {
  const QStringList a = qEnvironmentVariable(WorkAreaVariable).split(',');
  if (a.size() != 4) {
    return {};
  }
  return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

namespace X11Tools {

QStringList trayerArguments(const QString &edge) {
  const bool sideways = edge == "left" || edge == "right";
  return {"--edge",
          edge,
          "--align",
          "center",
          "--SetDockType",
          "true",
          "--SetPartialStrut",
          "true",
          "--expand",
          "false",
          "--widthtype",
          "pixel",
          "--width",
          sideways ? "40" : "120",
          "--heighttype",
          "pixel",
          "--height",
          sideways ? "120" : "40",
          "--transparent",
          "false"};
}

bool xdotool(const QStringList &arguments) {
  QProcess p;
  p.start("xdotool", arguments);
  if (!WindowTest::waitUntil([&p] { return p.state() == QProcess::NotRunning; }, 15000)) {
    return false;
  }
  WindowTest::waitUntil([] { return false; }, 300);
  return p.exitCode() == 0;
}

QRect embeddedIcon() {
  const QStringList lines = run("xwininfo", {"-root", "-tree"}).split('\n');
  const QString name = QCoreApplication::applicationName();
  const QRegularExpression place(
      QStringLiteral("(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
  bool inPanel = false;
  for (const QString &line : lines) {
    if (line.contains(QLatin1String("\"panel\": (\"panel\" \"trayer\")"))) {
      inPanel = true;
    } else if (inPanel && line.contains('"' + name + '"')) {
      const auto m = place.match(line);
      if (m.hasMatch()) {
        return QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                     m.captured(2).toInt());
      }
    }
  }
  return {};
}

QStringList statusNotifierItems() {
  const QString reply = run("dbus-send", watcherProperty("RegisteredStatusNotifierItems"));
  QStringList items;
  const QRegularExpression item(QStringLiteral("string \"([^\"]+)\""));
  for (auto it = item.globalMatch(reply); it.hasNext();) {
    items << it.next().captured(1);
  }
  return items;
}

namespace {

// The windows of xfce4-panel's plugin process (its class "wrapper-2.0") in xwininfo's list, in
// screen pixels: the root's children, or those inside the panel.
QList<QRect> statusTrayWindows(bool onRoot) {
  const QStringList lines =
      run("xwininfo", {"-root", onRoot ? QStringLiteral("-children") : QStringLiteral("-tree")})
          .split('\n');
  const QRegularExpression place(QStringLiteral(
      "^(\\s+)(0x[0-9a-f]+) \"wrapper-2.0\": \\(\"wrapper-2.0\" \"Wrapper-2.0\"\\)\\s+"
      "(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
  QList<QRect> windows;
  for (const QString &line : lines) {
    const auto m = place.match(line);
    // The root's children stand five blanks in; a menu closed stays there unmapped.
    if (m.hasMatch() && (m.captured(1).size() == 5) == onRoot &&
        (!onRoot || run("xwininfo", {"-id", m.captured(2)}).contains("IsViewable"))) {
      windows << QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                       m.captured(4).toInt());
    }
  }
  return windows;
}

} // namespace

QRect statusIcon(int ms) {
  QRect icon;
  WindowTest::waitUntil(
      [&icon] {
        const QList<QRect> tray = statusTrayWindows(false);
        if (tray.isEmpty()) {
          return false;
        }
        // The picture: what differs from the tray's ground in its corner.
        const QRect t = tray.first();
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, t.x(), t.y(), t.width(), t.height())
                                 .toImage();
        if (shown.isNull()) {
          return false;
        }
        const QRgb ground = shown.pixel(0, 0);
        QRect picture;
        for (int y = 0; y < shown.height(); ++y) {
          for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != ground) {
              picture |= QRect(x, y, 1, 1);
            }
          }
        }
        icon = picture.translated(t.topLeft());
        return picture.width() >= 8 && picture.height() >= 8;
      },
      ms);
  return icon.width() >= 8 && icon.height() >= 8 ? icon : QRect();
}

QRect statusTrayMenu() {
  // Off-screen helper windows of the plugin stand beside its menus.
  for (const QRect &w : statusTrayWindows(true)) {
    if (w.x() >= 0 && w.y() >= 0 && w.width() > 10 && w.height() > 10) {
      return w;
    }
  }
  return {};
}

QRect dockedIcon(int ms) {
  QRect icon;
  WindowTest::waitUntil(
      [&icon] {
        icon = embeddedIcon();
        return icon.isValid();
      },
      ms);
  return icon;
}

QString netWmState(const QWidget *window) {
  return run("xprop", {"-id", QString::number(window->winId()), "_NET_WM_STATE"});
}

QString hexId(WId id) {
  return QStringLiteral("0x%1").arg(id, 0, 16);
}

bool viewable(const QWidget *window) {
  return run("xwininfo", {"-id", QString::number(window->winId())}).contains("IsViewable");
}

bool placed(const QWidget *window) {
  xcb_connection_t *c = connection();
  return c != nullptr && onScreen(c, xcb_window_t(window->winId())) ==
                             QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

QStringList rootWindows(const char *property) {
  const QString line = run("xprop", {"-root", property});
  QStringList ids;
  const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
  for (auto it = id.globalMatch(line.mid(line.indexOf('#'))); it.hasNext();) {
    ids << it.next().captured();
  }
  return ids;
}

::testing::AssertionResult up(const QWidget *window, const QString &other) {
  const QString id = hexId(window->winId());
  const QString wmState = run("xprop", {"-id", id, "WM_STATE"});
  const QString netState = netWmState(window);
  const QStringList stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
  const QStringList active = rootWindows("_NET_ACTIVE_WINDOW");
  xcb_connection_t *c = connection();
  const AtCentre at = c == nullptr ? AtCentre{} : atCentre(c, xcb_window_t(window->winId()));
  const xcb_window_t otherHolder =
      c == nullptr ? XCB_NONE : onRoot(c, xcb_window_t(other.toULong(nullptr, 16)));
  auto failure = ::testing::AssertionFailure();
  failure << window->objectName().toStdString() << " " << id.toStdString() << ": "
          << wmState.simplified().toStdString() << "; " << netState.simplified().toStdString()
          << "; stacking " << stacking.join(' ').toStdString() << " (other " << other.toStdString()
          << "); at its centre " << at.centre.x() << "," << at.centre.y() << " "
          << hexId(at.seen).toStdString() << " (its frame " << hexId(at.holder).toStdString()
          << ", the other's " << hexId(otherHolder).toStdString() << "); active "
          << active.join(' ').toStdString() << "; Qt minimised " << window->isMinimized();
  if (!window->isVisible() || window->isMinimized() || !viewable(window) ||
      !wmState.contains("window state: Normal") || netState.contains("_NET_WM_STATE_HIDDEN")) {
    return failure << " -- not up";
  }
  // What the screen shows, not the window manager's stacking list: icewm may list a window
  // it brought back below its owner while it shows it on top.
  if (at.holder == XCB_NONE) {
    return failure << " -- not found on the X server";
  }
  if (at.seen != at.holder) {
    return failure << (at.seen == otherHolder ? " -- below the other window"
                                              : " -- below another window");
  }
  if (active.value(0) != id) {
    return failure << " -- not active";
  }
  return ::testing::AssertionSuccess();
}

void click(QWidget *w) {
  click(w, w->rect().center());
}

void click(QWidget *w, QPoint at) {
  ASSERT_TRUE(xdotool(clickArguments(w, at)));
}

void startClick(QProcess &xdotool, QWidget *w) {
  xdotool.start("xdotool", clickArguments(w, w->rect().center()));
}

void minimise(const QWidget *window) {
  constexpr std::uint32_t IconicState = 3;
  toWindowManager(window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
}

void closeByDesktop(const QWidget *window) {
  constexpr std::uint32_t FromAPager = 2;
  toWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, FromAPager, 0, 0, 0});
}

} // namespace X11Tools
