// A window the program shows again comes up mapped, in the normal state, on top and
// active, whichever way it comes back: the notification-area icons, the tray pop-up,
// compact mode and back, a menu. Most cases first minimise the window that will come
// back while no notification area runs and let the window manager bring it back, as its
// task bar does; trayer starts after the program. The others leave a window minimised by
// the desktop, which Qt still counts as shown, until the program shows it. Every click is
// a real one (xdotool), and another program's window (xmessage) is the active one before
// the last click.
#include "WindowsFixture.h"

#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "support/X11Desktop.h"
#include "tags/Form_Tag.h"

#include <QProcess>
#include <QSystemTrayIcon>

using namespace playbackwindows;

namespace {

using X11Tools::click;
using X11Tools::viewable;

// A tool's output; empty when it fails.
QString output(const QString &program, const QStringList &arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) {
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class ShownAgainX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
      GTEST_SKIP() << why.toStdString();
    }
  }
  X11Desktop desktop;
};

// Each case starts without a notification area; those that need one start it.
TEST_F(ShownAgainX11, EveryWayBackBringsTheWindowUp) {
  ASSERT_TRUE(desktop.start({}));
  for (const char *way :
       {"MainWindowByItsIcon", "MainWindowByThePopUp", "MainWindowByTheCompactPlayersIcon",
        "MainWindowBackFromCompactMode", "CompactPlayerByTheViewMenu", "TagEditorByTheToolsMenu",
        "PopUpByItsIcon"}) {
    SCOPED_TRACE(way);
    EXPECT_TRUE(desktop.runInner(QStringLiteral("ShownAgainInner.") + way));
  }
}

// The windows the desktop left minimised, on icewm too, which only asks for attention
// for a window it still has minimised when the program shows it.
TEST_F(ShownAgainX11, MinimisedByTheDesktopOnIcewm) {
  if (const QString why = X11Desktop::whyNot("icewm"); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  ASSERT_TRUE(desktop.start({}, "icewm"));
  for (const char *way : {"TagEditorByTheToolsMenu", "PopUpByItsIcon"}) {
    SCOPED_TRACE(way);
    EXPECT_TRUE(desktop.runInner(QStringLiteral("ShownAgainInner.") + way));
  }
}

// --- Inside the desktop -------------------------------------------------------

class ShownAgainInner : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside ShownAgainX11";
    }
    PlaybackWindows::SetUp();
    writeSettings({"[Preferences]", "Check_Tray=1"});
  }
  void TearDown() override {
    PlaybackWindows::TearDown();
    for (QProcess *p : {&trayer, &otherProgram}) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

  // Minimised by its own button while no notification area runs, so to the task bar,
  // then brought back by the window manager as the task bar does.
  void minimiseAndRestoreByTheWindowManager(const QWidget *window, QWidget *minimiseButton) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    ASSERT_NO_FATAL_FAILURE(click(minimiseButton));
    ASSERT_TRUE(waitUntil([window] { return window->isMinimized() && !viewable(window); }))
        << "not minimised";
    ASSERT_TRUE(X11Tools::xdotool({"windowactivate", QString::number(window->winId())}));
    ASSERT_TRUE(waitUntil([window] { return !window->isMinimized() && viewable(window); }))
        << "not restored by the window manager";
  }

  void startNotificationArea() {
    trayer.start("trayer", X11Tools::trayerArguments("bottom"));
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 30000))
        << "no notification area";
  }

  // Another program's window, in the top-left corner, made the active one.
  void activateAnotherProgram() {
    otherProgram.start("xmessage", {"-geometry", "180x100+0+0", "another program"});
    ASSERT_TRUE(waitUntil(
        [this] {
          otherWindow = output("xdotool", {"search", "--onlyvisible", "--class", "Xmessage"})
                            .split('\n', Qt::SkipEmptyParts)
                            .value(0);
          return !otherWindow.isEmpty();
        },
        15000));
    ASSERT_TRUE(X11Tools::xdotool({"windowactivate", "--sync", otherWindow}));
    otherWindow = X11Tools::hexId(otherWindow.toULongLong());
    ASSERT_EQ(X11Tools::rootWindows("_NET_ACTIVE_WINDOW").value(0), otherWindow);
  }

  // Minimised by the window manager as its task bar does, and left so. A request that an
  // activation of the window still on its way undoes is sent again.
  static void minimiseByTheDesktop(const QWidget *window) {
    const auto minimised = [window] { return window->isMinimized() && !viewable(window); };
    for (int i = 0; i < 5 && !minimised(); ++i) {
      ASSERT_NO_FATAL_FAILURE(X11Tools::minimise(window));
      waitUntil(minimised, 2000);
    }
    ASSERT_TRUE(minimised()) << "not minimised";
  }

  // The program's icon as the notification area docked it, clicked once or twice.
  static void clickTheIcon(int times) {
    const QRect icon = X11Tools::dockedIcon();
    ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
    ASSERT_TRUE(X11Tools::xdotool({"mousemove", QString::number(icon.center().x()),
                                   QString::number(icon.center().y()), "sleep", "0.2", "click",
                                   "--repeat", QString::number(times), "--delay", "80", "1"}));
  }

  // An item of the main window's menu bar, as the user picks it.
  static void pick(Form_Principal *w, int menu, Label *item) {
    click(w->Label_Menu(menu));
    EXPECT_TRUE(waitUntil([item] { return item->isVisible(); }, 5000)) << "no menu " << menu;
    click(item);
  }

  // View > Compact mode.
  static Form_Mini_Player *compactMode(Form_Principal *w) {
    pick(w, 2, w->Menu_Ver(0));
    Form_Mini_Player *m = Form_Mini_Player::instance();
    EXPECT_TRUE(waitUntil([m] { return m->isVisible() && viewable(m); }, 5000));
    return m;
  }

  // The main window minimised once with no notification area and brought back by the window
  // manager; then a notification area started, the window sent to it, and another program's
  // window made the active one.
  void toTheTrayAfterAPlainMinimise(Form_Principal *w) {
    ASSERT_NO_FATAL_FAILURE(minimiseAndRestoreByTheWindowManager(w, w->Botao_Minimizar));
    ASSERT_NO_FATAL_FAILURE(startNotificationArea());
    ASSERT_NO_FATAL_FAILURE(click(w->Botao_Minimizar));
    ASSERT_TRUE(waitUntil([w] { return w->Modo_Tray && !viewable(w); }));
    ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  }

  void expectUp(const QWidget *w) {
    waitUntil([&] { return X11Tools::up(w, otherWindow); }, 5000);
    EXPECT_TRUE(X11Tools::up(w, otherWindow));
  }

  QProcess trayer, otherProgram;
  QString otherWindow;
};

TEST_F(ShownAgainInner, MainWindowByItsIcon) {
  Form_Principal *w = startWithSongs();
  ASSERT_NO_FATAL_FAILURE(toTheTrayAfterAPlainMinimise(w));
  ASSERT_NO_FATAL_FAILURE(clickTheIcon(2));
  ASSERT_TRUE(waitUntil([w] { return !w->Modo_Tray; }));
  expectUp(w);
}

TEST_F(ShownAgainInner, MainWindowByThePopUp) {
  Form_Principal *w = startWithSongs();
  ASSERT_NO_FATAL_FAILURE(toTheTrayAfterAPlainMinimise(w));
  ASSERT_NO_FATAL_FAILURE(clickTheIcon(1));
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_TRUE(waitUntil([p] { return p->isVisible() && viewable(p); }, 5000));
  ASSERT_NO_FATAL_FAILURE(click(p->Botao_Biblioteca));
  ASSERT_TRUE(waitUntil([w] { return !w->Modo_Tray; }));
  expectUp(w);
}

TEST_F(ShownAgainInner, MainWindowByTheCompactPlayersIcon) {
  Form_Principal *w = startWithSongs();
  ASSERT_NO_FATAL_FAILURE(minimiseAndRestoreByTheWindowManager(w, w->Botao_Minimizar));
  ASSERT_NO_FATAL_FAILURE(startNotificationArea());
  Form_Mini_Player *m = compactMode(w);
  ASSERT_FALSE(HasFailure());
  ASSERT_NO_FATAL_FAILURE(click(m->Botao_Minimizar));
  ASSERT_TRUE(waitUntil([w, m] { return w->Modo_Tray && !viewable(m); }));
  ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  ASSERT_NO_FATAL_FAILURE(clickTheIcon(2));
  ASSERT_TRUE(waitUntil([w] { return !w->Modo_Tray; }));
  expectUp(w);
}

TEST_F(ShownAgainInner, MainWindowBackFromCompactMode) {
  Form_Principal *w = startWithSongs();
  ASSERT_NO_FATAL_FAILURE(minimiseAndRestoreByTheWindowManager(w, w->Botao_Minimizar));
  Form_Mini_Player *m = compactMode(w);
  ASSERT_FALSE(HasFailure());
  ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  ASSERT_NO_FATAL_FAILURE(click(m->Botao_Restaurar));
  expectUp(w);
}

TEST_F(ShownAgainInner, CompactPlayerByTheViewMenu) {
  Form_Principal *w = startWithSongs();
  Form_Mini_Player *m = compactMode(w);
  ASSERT_FALSE(HasFailure());
  ASSERT_NO_FATAL_FAILURE(minimiseAndRestoreByTheWindowManager(m, m->Botao_Minimizar));
  ASSERT_NO_FATAL_FAILURE(click(m->Botao_Restaurar));
  ASSERT_TRUE(waitUntil([w] { return viewable(w); }));
  ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  compactMode(w);
  expectUp(m);
}

TEST_F(ShownAgainInner, TagEditorByTheToolsMenu) {
  Form_Principal *w = startWithSongs();
  w->Grelha_Musica->setRow(1);
  pick(w, 4, w->Menu_Ferramentas(1));
  Form_Tag *t = Form_Tag::instance();
  ASSERT_TRUE(waitUntil([t] { return t->isVisible() && viewable(t); }, 5000));
  ASSERT_NO_FATAL_FAILURE(minimiseByTheDesktop(t));
  ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  pick(w, 4, w->Menu_Ferramentas(1));
  expectUp(t);
}

// The pop-up kept open by its pin, minimised, and shown again by the icon.
TEST_F(ShownAgainInner, PopUpByItsIcon) {
  Form_Principal *w = startWithSongs();
  ASSERT_NO_FATAL_FAILURE(startNotificationArea());
  ASSERT_NO_FATAL_FAILURE(click(w->Botao_Minimizar));
  ASSERT_TRUE(waitUntil([w] { return w->Modo_Tray && !viewable(w); }));
  ASSERT_NO_FATAL_FAILURE(clickTheIcon(1));
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_TRUE(waitUntil([p] { return p->isVisible() && viewable(p); }, 5000));
  ASSERT_NO_FATAL_FAILURE(click(p->Botao_Janela));
  ASSERT_NO_FATAL_FAILURE(minimiseByTheDesktop(p));
  ASSERT_NO_FATAL_FAILURE(activateAnotherProgram());
  ASSERT_NO_FATAL_FAILURE(clickTheIcon(1));
  expectUp(p);
}

} // namespace
