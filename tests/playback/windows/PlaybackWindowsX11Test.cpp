// The playback windows on a real X server: video pictures in the pane and the
// video window, and, on desktops of the test's own, the notification-area icons of
// the main window and of the compact player and the pop-up's place against panels
// on every edge. Each desktop case runs its part inside the windows as a
// PlaybackWindowsInner case of this program on that desktop.
#include "WindowsFixture.h"

#include "PlaybackFixture.h"

#include "core/Form_Skin.h"
#include "platform/forms/Twips.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "support/X11Desktop.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>

#include <memory>

using namespace playbackwindows;

namespace {

std::string text(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// Pixels of the widget as it shows on the screen that are not black.
int lightPixels(QWidget *w) {
  const QImage image = w->grab().toImage();
  int n = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (qGray(image.pixel(x, y)) > 40) {
        ++n;
      }
    }
  }
  return n;
}

bool onX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The outer cases: on X11, with the desktop tools at hand.
class PlaybackWindowsX11 : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!onX11()) {
      GTEST_SKIP() << "runs with the X11 tests";
    }
    PlaybackWindows::SetUp();
  }
  void needDesktop() {
    if (const QString tool = X11Desktop::missingTool(); !tool.isEmpty()) {
      GTEST_SKIP() << tool.toStdString() << " is not installed";
    }
  }
  X11Desktop desktop;
};

TEST_F(PlaybackWindowsX11, VideoShowsInThePaneAndSilentlyInTheVideoWindow) {
  Form_Principal *w = startWithSongs();
  w->resize(1000, 700);
  fill(w->Grelha_Musica, {{playbacktest::media().videoMp4, "Clip"}});
  // Dark before the picture comes.
  w->Ver_Tela_de_Video();
  ASSERT_EQ(lightPixels(w->Wmp), 0);
  w->Close_Wmp_Click();
  playRow(w, w->Grelha_Musica, 1);
  // An item with a picture of its own opens the pane once the player knows it.
  ASSERT_TRUE(waitUntil([w] { return w->Frame_Wmp->isVisible(); }, 15000));
  EXPECT_TRUE(waitUntil([w] { return lightPixels(w->Wmp) > 100; }, 15000))
      << "the pane stays black";

  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  WindowTest::click(m->Label_Video);
  Form_Wmp *v = Form_Wmp::instance();
  ASSERT_TRUE(v->isVisible());
  EXPECT_EQ(v->Wmp->URL(), w->Wmp->URL());
  // The clip may have ended by now: play it again for both players.
  playRow(w, w->Grelha_Musica, 1);
  EXPECT_TRUE(waitUntil([v] { return lightPixels(v->Wmp) > 100; }, 15000))
      << "the video window stays black";
  EXPECT_TRUE(v->Wmp->settings()->mute());
  EXPECT_FALSE(w->Wmp->settings()->mute());
}

TEST_F(PlaybackWindowsX11, ThePopUpStaysInsideTheWorkAreaWithPanelsOnEveryEdge) {
  needDesktop();
  ASSERT_TRUE(desktop.start({}));
  EXPECT_TRUE(desktop.runInner("PlaybackWindowsInner.PopUpAgainstEachPanel"));
  EXPECT_TRUE(desktop.runInner("PlaybackWindowsInner.CompactPlayerWithoutATrayMinimises"));
}

TEST_F(PlaybackWindowsX11, TrayModeFromTheMainWindowAndFromTheCompactPlayer) {
  needDesktop();
  ASSERT_TRUE(desktop.start("bottom"));
  EXPECT_TRUE(desktop.runInner("PlaybackWindowsInner.TrayFromTheMainWindow"));
  EXPECT_TRUE(desktop.runInner("PlaybackWindowsInner.TrayFromTheCompactPlayer"));
}

// --- Inside the desktop -------------------------------------------------------

class PlaybackWindowsInner : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside PlaybackWindowsX11";
    }
    PlaybackWindows::SetUp();
  }

  // A dock window along an edge that keeps its room off the work area.
  static std::unique_ptr<QWidget> panel(const QString &edge, int thickness) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto p = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    p->setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    QRect place;
    // left, right, top, bottom, then the start and end of each.
    QList<int> strut(12, 0);
    if (edge == "top") {
      place = QRect(0, 0, screen.width(), thickness);
      strut[2] = thickness;
      strut[9] = screen.width() - 1;
    } else if (edge == "bottom") {
      place = QRect(0, screen.height() - thickness, screen.width(), thickness);
      strut[3] = thickness;
      strut[11] = screen.width() - 1;
    } else if (edge == "left") {
      place = QRect(0, 0, thickness, screen.height());
      strut[0] = thickness;
      strut[5] = screen.height() - 1;
    } else {
      place = QRect(screen.width() - thickness, 0, thickness, screen.height());
      strut[1] = thickness;
      strut[7] = screen.height() - 1;
    }
    p->setGeometry(place);
    QStringList values;
    for (int v : strut) {
      values << QString::number(v);
    }
    p->show();
    // The window reaches the server with the next flush of the event loop: until
    // then xprop does not find it.
    const QStringList xprop{"-id",
                            QString::number(p->winId()),
                            "-f",
                            "_NET_WM_STRUT_PARTIAL",
                            "32c",
                            "-set",
                            "_NET_WM_STRUT_PARTIAL",
                            values.join(',')};
    waitUntil([&xprop] { return QProcess::execute("xprop", xprop) == 0; }, 10000);
    return p;
  }

  static QScreen *screen() { return QGuiApplication::primaryScreen(); }

  static bool clickIcon(const QRect &icon, int button, int times) {
    // (A synchronous move would wait for ever when the pointer is there already.)
    return X11Tools::xdotool({"mousemove", QString::number(icon.center().x()),
                              QString::number(icon.center().y()), "sleep", "0.2", "click",
                              "--repeat", QString::number(times), "--delay", "80",
                              QString::number(button)});
  }

  // The window is mapped and keeps its task-bar entry.
  static void expectOnTheTaskBar(QWidget *w) {
    const QString state = X11Tools::netWmState(w);
    EXPECT_FALSE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.toStdString();
    EXPECT_FALSE(state.contains("_NET_WM_STATE_HIDDEN")) << state.toStdString();
  }
};

TEST_F(PlaybackWindowsInner, PopUpAgainstEachPanel) {
  start();
  const QRect whole = screen()->geometry();
  for (const char *edge : {"bottom", "right", "top", "left"}) {
    SCOPED_TRACE(edge);
    auto p = panel(edge, 48);
    ASSERT_TRUE(waitUntil([&] { return screen()->availableGeometry() != whole; }, 10000))
        << "the work area keeps the whole screen";
    const QRect area = screen()->availableGeometry();
    if (Form_PopUp::exists()) {
      Form_PopUp::instance()->Unload();
      WindowTest::settle();
    }
    Form_PopUp *popup = Form_PopUp::instance();
    popup->Show();
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }, 5000));
    waitUntil([] { return false; }, 300);
    const QRect g = popup->frameGeometry();
    EXPECT_TRUE(area.contains(g)) << text(g) << " outside " << text(area);
    // Its place: 600 twips above the work area's bottom, 50 left of its right.
    const int ty = Twips::perPixelY();
    const int tx = Twips::perPixelX();
    EXPECT_EQ(g.y(), ((area.y() + area.height()) * ty - 66 * ty - 600) / ty) << text(area);
    EXPECT_EQ(g.x(), ((area.x() + area.width()) * tx - 364 * tx - 50) / tx) << text(area);
    // Enlarged it still keeps inside.
    WindowTest::click(popup->Botao_Ampliar);
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(area.contains(popup->frameGeometry())) << text(popup->frameGeometry());
    p.reset();
    ASSERT_TRUE(waitUntil([&] { return screen()->availableGeometry() == whole; }, 10000));
  }
}

TEST_F(PlaybackWindowsInner, CompactPlayerWithoutATrayMinimises) {
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = startWithSongs();
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  w->Hide();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  WindowTest::click(m->Botao_Minimizar);
  EXPECT_TRUE(waitUntil([m] { return m->isMinimized(); }, 5000));
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_EQ(m->trayIcon(), nullptr);
}

TEST_F(PlaybackWindowsInner, TrayFromTheMainWindow) {
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 2);
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  w->Botao_Minimizar_Click();
  ASSERT_NE(w->trayIcon, nullptr);
  EXPECT_TRUE(w->Modo_Tray);
  EXPECT_FALSE(w->isVisible());
  Form_PopUp *p = Form_PopUp::instance();
  // Filled and kept hidden.
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->Label_Contador->Caption(), "2 / 3");
  EXPECT_EQ(p->Label_Artista->Caption(), "Artist 2");

  const QRect icon = X11Tools::dockedIcon();
  ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
  // A click shows the pop-up, inside the work area above the panel.
  ASSERT_TRUE(clickIcon(icon, 1, 1));
  ASSERT_TRUE(waitUntil([p] { return p->isVisible(); }, 5000));
  const QRect area = X11Desktop::innerWorkArea();
  EXPECT_TRUE(area.contains(p->frameGeometry()))
      << text(p->frameGeometry()) << " in " << text(area);

  // Each new track shows it again, with that track.
  p->Hide();
  w->Botao_Seguinte_Click();
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Label_Contador->Caption(), "3 / 3");

  // The right button offers the one item "Fechar".
  ASSERT_TRUE(clickIcon(icon, 3, 1));
  QMenu *menu = Form_Skin::instance()->Menu_Icon;
  EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); }, 5000));
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Fechar");
  menu->hide();

  // A double-click leaves tray mode: the window and its task-bar entry come back.
  ASSERT_TRUE(clickIcon(icon, 1, 2));
  EXPECT_TRUE(waitUntil([w] { return w->isVisible() && !w->Modo_Tray; }, 5000));
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(w->trayIcon->isVisible());
  waitUntil([] { return false; }, 500);
  expectOnTheTaskBar(w);
}

TEST_F(PlaybackWindowsInner, TrayFromTheCompactPlayer) {
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
  w->Hide();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  WindowTest::click(m->Label_Video);
  WindowTest::click(m->Label_Lista);
  WindowTest::click(m->Botao_Minimizar);
  ASSERT_NE(m->trayIcon(), nullptr);
  EXPECT_TRUE(m->trayIcon()->isVisible());
  EXPECT_TRUE(w->Modo_Tray);
  EXPECT_EQ(w->trayIcon, nullptr);
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(Form_Wmp::instance()->isVisible());
  EXPECT_FALSE(Form_Lista::instance()->isVisible());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Video));
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));

  const QRect icon = X11Tools::dockedIcon();
  ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_TRUE(clickIcon(icon, 1, 1));
  ASSERT_TRUE(waitUntil([p] { return p->isVisible(); }, 5000));
  EXPECT_EQ(p->Label_Contador->Caption(), "1 / 3");
  // This icon has no menu.
  ASSERT_TRUE(clickIcon(icon, 3, 1));
  waitUntil([] { return false; }, 500);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // A double-click brings the main window back, not the compact player.
  ASSERT_TRUE(clickIcon(icon, 1, 2));
  EXPECT_TRUE(waitUntil([w] { return w->isVisible() && !w->Modo_Tray; }, 5000));
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(m->trayIcon()->isVisible());
  EXPECT_FALSE(p->isVisible());
  waitUntil([] { return false; }, 500);
  expectOnTheTaskBar(w);
}

} // namespace
