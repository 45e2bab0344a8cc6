// Window states on a real X server: a display of the test's own with openbox (which
// publishes the work area) and trayer (a notification area docked at one edge),
// driven by xdotool. Each desktop case runs this program again on that display for
// the part inside the window (the X11Inner cases, skipped in any other run).
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThread>

namespace {

std::string text(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}
std::string text(const QSize &s) {
  return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString();
}

const char *const InnerVariable = "CORVIDANE_X11_INNER";
const char *const WorkAreaVariable = "CORVIDANE_X11_WORKAREA";

// Runs a tool and returns what it printed; empty when it failed.
QString run(const QString &program, const QStringList &arguments, const QString &display) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  p.setProcessEnvironment(env);
  p.start(program, arguments);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) {
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// An X server of the test's own, with a window manager and, when asked, a
// notification area docked at an edge.
class Desktop {
public:
  ~Desktop() {
    for (QProcess *p : {&trayer_, &openbox_, &xvfb_}) {
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
          p->kill();
          p->waitForFinished(3000);
        }
      }
    }
  }

  static QString missingTool() {
    for (const char *tool : {"Xvfb", "openbox", "trayer", "xdotool", "xprop"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        return tool;
      }
    }
    return {};
  }

  bool start(const QString &trayEdge) {
    // A free display number, away from the ones xvfb-run picks.
    for (int attempt = 0; attempt < 20 && display_.isEmpty(); ++attempt) {
      const int n = 300 + QRandomGenerator::global()->bounded(600);
      if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
        continue;
      }
      xvfb_.start("Xvfb", {QStringLiteral(":%1").arg(n), "-screen", "0", "1280x1024x24",
                           "-nolisten", "tcp"});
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
    openbox_.setProcessEnvironment(env);
    openbox_.start("openbox", {"--sm-disable"});
    if (!waitFor([this] { return !root("_NET_SUPPORTING_WM_CHECK").contains("not found"); })) {
      return false;
    }
    if (!trayEdge.isEmpty()) {
      trayer_.setProcessEnvironment(env);
      trayer_.start("trayer", {"--edge",        trayEdge, "--align",           "center",
                               "--SetDockType", "true",   "--SetPartialStrut", "true",
                               "--expand",      "false",  "--widthtype",       "pixel",
                               "--width",       "120",    "--heighttype",      "pixel",
                               "--height",      "40",     "--transparent",     "false"});
      // The work area leaves the panel's room once the window manager has it.
      if (!waitFor([this] {
            const QRect a = workArea();
            return a.isValid() && a != QRect(0, 0, 1280, 1024);
          })) {
        return false;
      }
    }
    return true;
  }

  QRect workArea() const {
    const QString text = root("_NET_WORKAREA");
    const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const auto m = numbers.match(text);
    if (!m.hasMatch()) {
      return {};
    }
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
  }

  // Runs one X11Inner case of this program on the desktop; its output on failure.
  ::testing::AssertionResult runInner(const QString &name) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(InnerVariable, "1");
    const QRect a = workArea();
    env.insert(WorkAreaVariable,
               QStringLiteral("%1,%2,%3,%4").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()));
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=X11Inner." + name});
    const bool finished = child.waitForFinished(90000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (!finished || child.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test")) {
      return ::testing::AssertionFailure() << output.toStdString();
    }
    return ::testing::AssertionSuccess();
  }

private:
  QString root(const char *property) const { return run("xprop", {"-root", property}, display_); }
  static bool waitFor(const std::function<bool()> &condition) {
    for (int i = 0; i < 300; ++i) {
      if (condition()) {
        return true;
      }
      QThread::msleep(100);
    }
    return false;
  }

  QProcess xvfb_, openbox_, trayer_;
  QString display_;
};

class WindowStatesX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
      GTEST_SKIP() << "runs with the X11 tests";
    }
    if (const QString tool = Desktop::missingTool(); !tool.isEmpty()) {
      GTEST_SKIP() << tool.toStdString() << " is not installed";
    }
  }
  Desktop desktop;
};

TEST_F(WindowStatesX11, TrayDockedTop) {
  ASSERT_TRUE(desktop.start("top"));
  EXPECT_GT(desktop.workArea().y(), 0);
  EXPECT_TRUE(desktop.runInner("RestoreMaximiseAndGrip"));
  EXPECT_TRUE(desktop.runInner("TrayMinimiseAndDoubleClick"));
}

TEST_F(WindowStatesX11, TrayDockedLeft) {
  ASSERT_TRUE(desktop.start("left"));
  EXPECT_GT(desktop.workArea().x(), 0);
  EXPECT_TRUE(desktop.runInner("RestoreMaximiseAndGrip"));
}

TEST_F(WindowStatesX11, NoTrayHost) {
  ASSERT_TRUE(desktop.start({}));
  EXPECT_TRUE(desktop.runInner("MinimiseToTheTaskBar"));
}

// The part inside the window, on the desktop the outer case made.
class X11Inner : public MainWindowTest {
protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(InnerVariable)) {
      GTEST_SKIP() << "runs inside WindowStatesX11";
    }
    MainWindowTest::SetUp();
    const QStringList a = qEnvironmentVariable(WorkAreaVariable).split(',');
    workArea = QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
  }

  // Runs xdotool while the window goes on answering its events.
  static bool xdotool(const QStringList &arguments) {
    QProcess p;
    p.start("xdotool", arguments);
    if (!waitUntil([&p] { return p.state() == QProcess::NotRunning; }, 15000)) {
      return false;
    }
    waitUntil([] { return false; }, 300);
    return p.exitCode() == 0;
  }

  static QStringList dragArguments(QPoint from, QPoint by) {
    const QPoint to = from + by;
    return {"mousemove",
            "--sync",
            QString::number(from.x()),
            QString::number(from.y()),
            "mousedown",
            "1",
            "sleep",
            "0.3",
            "mousemove",
            QString::number(from.x() + by.x() / 2),
            QString::number(from.y() + by.y() / 2),
            "sleep",
            "0.3",
            "mousemove",
            QString::number(to.x()),
            QString::number(to.y()),
            "sleep",
            "0.3",
            "mouseup",
            "1"};
  }

  // The first window of this program inside trayer's panel, in screen pixels.
  static QRect embeddedIcon() {
    QProcess p;
    p.start("xwininfo", {"-root", "-tree"});
    p.waitForFinished(10000);
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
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

  QRect workArea;
};

TEST_F(X11Inner, RestoreMaximiseAndGrip) {
  Form_Principal *w = start();
  EXPECT_EQ(w->screen()->availableGeometry(), workArea);

  w->Botao_Maximizar_Click();
  EXPECT_TRUE(waitUntil([w, this] { return w->geometry() == workArea; }))
      << "maximised to " << text(w->geometry()) << ", work area " << text(workArea);

  // The grip does nothing while maximised.
  const QPoint grip = w->Botao_Redimensionar->mapToGlobal(QPoint(5, 5));
  ASSERT_TRUE(xdotool(dragArguments(grip, {-300, -200})));
  EXPECT_EQ(w->geometry(), workArea);

  w->Botao_Restaurar_Click();
  const QSize restored = Form_Principal::restoredWindowSize();
  EXPECT_TRUE(waitUntil([w, restored] { return w->size() == restored; }));
  EXPECT_LE((w->geometry().center() - workArea.center()).manhattanLength(), 2)
      << text(w->geometry()) << " in " << text(workArea);

  // A drag of the grip far below the minimum stops at it.
  const QPoint grip2 = w->Botao_Redimensionar->mapToGlobal(QPoint(5, 5));
  ASSERT_TRUE(xdotool(dragArguments(grip2, {-400, -300})));
  const QSize least = Form_Principal::minimumWindowSize();
  EXPECT_TRUE(waitUntil([w, least] { return w->size() == least; }, 5000))
      << "after the drag " << text(w->size());
  EXPECT_FALSE(w->Maximizado);
}

TEST_F(X11Inner, TrayMinimiseAndDoubleClick) {
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = start();
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  w->Botao_Minimizar_Click();
  ASSERT_NE(w->trayIcon, nullptr);
  EXPECT_TRUE(w->Modo_Tray);
  EXPECT_EQ(w->trayIcon->toolTip(), "Lumavox");
  EXPECT_FALSE(w->isVisible());
  // The icon's window, as the notification area embedded it.
  QRect icon;
  waitUntil([&icon] {
    icon = embeddedIcon();
    return icon.isValid();
  });
  ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
  ASSERT_TRUE(xdotool({"mousemove", "--sync", QString::number(icon.center().x()),
                       QString::number(icon.center().y()), "click", "--repeat", "2", "--delay",
                       "80", "1"}));
  EXPECT_TRUE(waitUntil([w] { return w->isVisible() && !w->Modo_Tray; }));
}

TEST_F(X11Inner, MinimiseToTheTaskBar) {
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = start();
  EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  w->Botao_Minimizar_Click();
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_EQ(w->trayIcon, nullptr);
  EXPECT_TRUE(waitUntil([w] { return w->isMinimized(); }));
}

} // namespace
