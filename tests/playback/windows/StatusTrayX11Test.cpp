// The notification-area icons clicked as a person clicks them, on the panels people use:
// xfce4-panel's status tray, which hosts StatusNotifier items over the session bus as KDE and
// GNOME do, and trayer, an XEmbed tray. Each desktop case runs its part inside the windows as
// a StatusTrayInner case of this program on that desktop.
#include "WindowsFixture.h"

#include "core/Form_Skin.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "support/UserSteps.h"
#include "support/X11Desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace playbackwindows;

namespace {

class StatusTrayX11 : public PlaybackWindows {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "runs with the X11 tests";
    }
    PlaybackWindows::SetUp();
  }

  void onPanel(const QString &panel) {
    QString missing = X11Desktop::missingTool();
    if (missing.isEmpty()) {
      missing = X11Desktop::missingPanel(panel);
    }
    if (!missing.isEmpty()) {
      GTEST_SKIP() << missing.toStdString() << " is not installed";
    }
    X11Desktop desktop;
    ASSERT_TRUE(desktop.start("bottom", "openbox", panel));
    EXPECT_TRUE(desktop.runInner("StatusTrayInner.MainWindowIcon"));
    EXPECT_TRUE(desktop.runInner("StatusTrayInner.CompactPlayerIcon"));
    EXPECT_TRUE(desktop.runInner("StatusTrayInner.FecharEndsTheProgramWithItsSaving"));
  }
};

TEST_F(StatusTrayX11, OnXfcePanel) {
  onPanel("xfce4-panel");
}

TEST_F(StatusTrayX11, OnTrayer) {
  onPanel("trayer");
}

// --- Inside the desktop -------------------------------------------------------

class StatusTrayInner : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside StatusTrayX11";
    }
    PlaybackWindows::SetUp();
    writeSettings({"[Preferences]", "Check_Tray=1"});
  }

  // xfce4-panel's desktop gives its inner runs its session bus.
  static bool statusNotifierPanel() {
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") != QLatin1String(NoSessionBus);
  }

  // The icon where the panel shows it: on xfce4-panel a StatusNotifier item, not an XEmbed
  // icon the same tray would dock too.
  static QRect shownIcon() {
    if (!statusNotifierPanel()) {
      return X11Tools::dockedIcon();
    }
    if (!waitUntil([] { return !X11Tools::statusNotifierItems().isEmpty(); }, 15000)) {
      ADD_FAILURE() << "the icon is no StatusNotifier item";
      return {};
    }
    return X11Tools::statusIcon();
  }

  static QStringList at(const QRect &icon) {
    return {"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y()),
            "sleep", "0.2"};
  }

  // A press on the icon shows the pop-up; once the desktop's double-click interval has passed,
  // so that the next click is one of its own, a double-click brings the main window back.
  static void pressThenDoubleClick(Form_Principal *w, QSystemTrayIcon *trayIcon) {
    const QRect icon = shownIcon();
    ASSERT_TRUE(icon.isValid()) << "no icon shows in the notification area";
    Form_PopUp *p = Form_PopUp::instance();
    QElapsedTimer sincePress;
    UserSteps user;
    EXPECT_TRUE(user.take({
        {"the icon", UserSteps::when([] { return true; }),
         [&] {
           user.xdotool(at(icon) << "click"
                                 << "1");
           sincePress.start();
         }},
        {"the pop-up shown, the double-click interval over", UserSteps::when([&] {
           return p->isVisible() && X11Tools::viewable(p) &&
                  sincePress.hasExpired(QApplication::doubleClickInterval());
         }),
         [&] {
           user.xdotool(at(icon) << "click"
                                 << "--repeat"
                                 << "2"
                                 << "--delay"
                                 << "80"
                                 << "1");
         }},
        {"the main window shown, the pop-up hidden", UserSteps::when([&] {
           return w->isVisible() && X11Tools::viewable(w) && !w->Modo_Tray && !p->isVisible();
         }),
         [] {}},
    }));
    EXPECT_FALSE(trayIcon->isVisible());
  }
};

TEST_F(StatusTrayInner, MainWindowIcon) {
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 2);
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  w->Botao_Minimizar_Click();
  ASSERT_NE(w->trayIcon, nullptr);
  ASSERT_TRUE(w->Modo_Tray);
  pressThenDoubleClick(w, w->trayIcon);
}

TEST_F(StatusTrayInner, CompactPlayerIcon) {
  Form_Principal *w = startCompact();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Botao_Minimizar_Click();
  ASSERT_NE(m->trayIcon(), nullptr);
  ASSERT_TRUE(w->Modo_Tray);
  pressThenDoubleClick(w, m->trayIcon());
  EXPECT_FALSE(m->isVisible());
}

// The right button's one item "Fechar" ends the program through the close button's work,
// which writes what the next start reads.
TEST_F(StatusTrayInner, FecharEndsTheProgramWithItsSaving) {
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 2);
  w->Text_Slide_Som->setText("35");
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  w->Botao_Minimizar_Click();
  ASSERT_TRUE(w->Modo_Tray);
  const QRect icon = shownIcon();
  ASSERT_TRUE(icon.isValid()) << "no icon shows in the notification area";

  QMenu *menu = Form_Skin::instance()->Menu_Icon;
  ASSERT_EQ(menu->actions().size(), 1);
  ASSERT_EQ(menu->actions()[0]->text(), "Fechar");
  // The item where the menu shows it: ours on an XEmbed tray, the panel's drawing of the
  // exported one on a StatusNotifier panel.
  QPoint item;
  const auto itemShown = [&] {
    if (menu->isVisible()) {
      item = menu->mapToGlobal(menu->actionGeometry(menu->actions()[0]).center());
      return true;
    }
    const QRect drawn = X11Tools::statusTrayMenu();
    item = drawn.center();
    // One row: the panel's own menu has five.
    return drawn.isValid() && drawn.height() < 60;
  };
  UserSteps user;
  EXPECT_TRUE(user.take({
      {"the icon", UserSteps::when([] { return true; }),
       [&] {
         user.xdotool(at(icon) << "click"
                               << "3");
       }},
      {"the one-item menu", UserSteps::when(itemShown), [&] { user.clickAt(item); }},
      {"the program's end", UserSteps::when([] { return !Form_Principal::exists(); }), [] {}},
  })) << "open menu: "
      << X11Tools::statusTrayMenu().height() << " high";
  const QByteArray settings = folder.read("Options/Properties.ini");
  EXPECT_TRUE(settings.contains("Sound=35\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("Playing_Track=2\r\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("Playing_File=" + songs()[1].path.toUtf8() + "\r\n"))
      << settings.toStdString();
}

} // namespace
