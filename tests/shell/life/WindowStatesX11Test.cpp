// Window states on a real X server: a display of the test's own with openbox (which
// publishes the work area) and trayer (a notification area docked at one edge),
// driven by xdotool. Each desktop case runs this program again on that display for
// the part inside the window (the X11Inner cases, skipped in any other run).
#include "MainWindowFixture.h"

#include "support/X11Desktop.h"

#include <QScreen>
#include <QSystemTrayIcon>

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

class WindowStatesX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
      GTEST_SKIP() << why.toStdString();
    }
  }
  X11Desktop desktop;
};

TEST_F(WindowStatesX11, TrayDockedTop) {
  ASSERT_TRUE(desktop.start("top"));
  EXPECT_GT(desktop.workArea().y(), 0);
  EXPECT_TRUE(desktop.runInner("X11Inner.RestoreMaximiseAndGrip"));
  EXPECT_TRUE(desktop.runInner("X11Inner.TrayMinimiseAndDoubleClick"));
}

TEST_F(WindowStatesX11, TrayDockedLeft) {
  ASSERT_TRUE(desktop.start("left"));
  EXPECT_GT(desktop.workArea().x(), 0);
  EXPECT_TRUE(desktop.runInner("X11Inner.RestoreMaximiseAndGrip"));
}

TEST_F(WindowStatesX11, NoTrayHost) {
  ASSERT_TRUE(desktop.start({}));
  EXPECT_TRUE(desktop.runInner("X11Inner.MinimiseToTheTaskBar"));
}

// Alt+F4 through the window manager (CloseRequestsX11Test.cpp).
TEST_F(WindowStatesX11, CloseRequests) {
  ASSERT_TRUE(desktop.start({}));
  EXPECT_TRUE(desktop.runInner("CloseRequestsInner.MainWindowEndsTheProgram"));
  EXPECT_TRUE(desktop.runInner("CloseRequestsInner.CompactPlayerEndsTheProgram"));
  EXPECT_TRUE(desktop.runInner("CloseRequestsInner.PreferencesHideAsByTheirCloseButton"));
}

// The part inside the window, on the desktop the outer case made.
class X11Inner : public MainWindowTest {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside WindowStatesX11";
    }
    MainWindowTest::SetUp();
    workArea = X11Desktop::innerWorkArea();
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
  ASSERT_TRUE(X11Tools::xdotool(dragArguments(grip, {-300, -200})));
  EXPECT_EQ(w->geometry(), workArea);

  w->Botao_Restaurar_Click();
  const QSize restored = Form_Principal::restoredWindowSize();
  EXPECT_TRUE(waitUntil([w, restored] { return w->size() == restored; }));
  EXPECT_LE((w->geometry().center() - workArea.center()).manhattanLength(), 2)
      << text(w->geometry()) << " in " << text(workArea);

  // A drag of the grip far below the minimum stops at it.
  const QPoint grip2 = w->Botao_Redimensionar->mapToGlobal(QPoint(5, 5));
  ASSERT_TRUE(X11Tools::xdotool(dragArguments(grip2, {-400, -300})));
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
  const QRect icon = X11Tools::dockedIcon();
  ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
  ASSERT_TRUE(X11Tools::xdotool({"mousemove", "--sync", QString::number(icon.center().x()),
                                 QString::number(icon.center().y()), "click", "--repeat", "2",
                                 "--delay", "80", "1"}));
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
