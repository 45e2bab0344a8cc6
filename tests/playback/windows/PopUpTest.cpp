// The tray pop-up: its layout in both views, the track the tray press writes, the
// auto-hide count and the pin, its transport, mute and volume on the main
// window's transport, and the way back to the main window.
#include "WindowsFixture.h"

#include "core/Form_Skin.h"
#include "platform/forms/Twips.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QSystemTrayIcon>

using namespace playbackwindows;

namespace {

bool samePicture(const QPixmap &a, const char *skinName) {
  return a.toImage() == Form_Skin::instance()->picture(skinName).toImage();
}

// Runs the event loop for ms milliseconds.
void pause(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

class PopUp : public PlaybackWindows {};

TEST_F(PopUp, BothViewsAreLaidOutFromTheSkinAtTheWorkAreaCorner) {
  start();
  Form_PopUp *p = Form_PopUp::instance();
  const QRect area = p->screen()->availableGeometry();
  const int tx = Twips::perPixelX();
  const int ty = Twips::perPixelY();
  const int bottom = (area.y() + area.height()) * ty;
  const int right = (area.x() + area.width()) * tx;

  EXPECT_EQ(p->size(), QSize(364, 66));
  EXPECT_EQ(p->x(), (right - 364 * tx - 50) / tx);
  EXPECT_EQ(p->y(), (bottom - 66 * ty - 600) / ty);
  EXPECT_TRUE(p->simpleView());
  EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The corner ellipse of 5 pixels cuts the corner pixel alone.
  EXPECT_FALSE(p->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(p->mask().contains(QPoint(1, 0)));
  EXPECT_FALSE(p->mask().contains(QPoint(363, 65)));

  const struct {
    const char *name;
    QWidget *control;
    QRect place;
  } places[] = {
      {"cover", p->Pic_Capa, {8, 8, 50, 50}},
      // Sized as the up icon, then to their own pictures, as image controls do.
      {"pin", p->Botao_Janela, {340, 8, 16, 16}},
      {"library", p->Botao_Biblioteca, {316, 8, 16, 16}},
      {"enlarge", p->Botao_Ampliar, {292, 8, 16, 14}},
      {"separator", p->Linha_Separador, {8, 72, 348, 1}},
      {"previous", p->Botao_Antes, {8, 92, 31, 22}},
      {"play", p->Botao_Play, {39, 88, 37, 22}},
      {"pause", p->Botao_Pausa, {39, 88, 37, 22}},
      {"next", p->Botao_Seguinte, {76, 92, 31, 22}},
      {"mute", p->Botao_Mudo, {152, 107, 14, 12}},
      {"volume bar", p->Picture_Slide_Som, {168, 104, 110, 16}},
      // The knob stands at the start-up's volume, [Settings] Sound.
      {"volume knob", p->Slide_Som, {60, 5, 12, 5}},
  };
  for (const auto &c : places) {
    EXPECT_EQ(c.control->geometry(), c.place) << c.name;
  }

  // Enlarged: the large background, 500 twips above the bottom, the left edge kept.
  const int left = p->x();
  const int loadTop = p->y();
  WindowTest::click(p->Botao_Ampliar);
  EXPECT_FALSE(p->simpleView());
  EXPECT_EQ(p->size(), QSize(364, 161));
  EXPECT_EQ(p->y(), (bottom - 161 * ty - 500) / ty);
  EXPECT_EQ(p->x(), left);
  EXPECT_TRUE(samePicture(p->Picture(), "Fundo_PopUp_G"));
  EXPECT_TRUE(samePicture(p->Botao_Ampliar->Picture(), "Icon_Form_Down"));
  EXPECT_EQ(p->Botao_Ampliar->ToolTipText(), "Simple view");
  EXPECT_FALSE(p->mask().contains(QPoint(363, 160)));

  // Small again, it sits 100 twips lower than after the load.
  WindowTest::click(p->Botao_Ampliar);
  EXPECT_TRUE(p->simpleView());
  EXPECT_EQ(p->size(), QSize(364, 66));
  EXPECT_NEAR((p->y() - loadTop) * ty, 100, ty);
  EXPECT_TRUE(samePicture(p->Picture(), "Fundo_PopUp_P"));
  EXPECT_EQ(p->Botao_Ampliar->ToolTipText(), "Extended view");
}

TEST_F(PopUp, ATrayPressFillsItAndItHidesFiveSecondsLater) {
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 2);
  // A click on another row moves the counter's row, not the playing row.
  w->Grelha_Musica->setRow(3);
  w->Modo_Tray = true;
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_FALSE(p->isVisible());

  w->pichook_MouseMove(513);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Label_Contador->Caption(), "3 / 3");
  EXPECT_EQ(p->Label_Faixa->Caption(), w->Label_Faixa->Caption());
  EXPECT_TRUE(p->Label_Faixa->Caption().startsWith("Song 2"));
  EXPECT_EQ(p->Label_Artista->Caption(), "Artist 2");
  EXPECT_EQ(p->Tempo, 0);
  EXPECT_TRUE(p->Timer1->Enabled());

  // A second press before it hides starts the count again. (The count cannot end
  // before 50 ticks of 100 ms less the timers' 5 % of slack.)
  pause(3500);
  ASSERT_TRUE(p->isVisible());
  w->pichook_MouseMove(513);
  EXPECT_EQ(p->Tempo, 0);
  pause(3500);
  EXPECT_TRUE(p->isVisible()) << "hidden less than five seconds after the second press";
  EXPECT_TRUE(waitUntil([p] { return !p->isVisible(); }, 20000));
  EXPECT_FALSE(p->Timer1->Enabled());
  EXPECT_EQ(p->Tempo, 50);
}

TEST_F(PopUp, PinnedItStaysUntilUnpinned) {
  Form_Principal *w = startWithSongs();
  w->pichook_MouseMove(513);
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_TRUE(p->isVisible());

  WindowTest::click(p->Botao_Janela);
  EXPECT_TRUE(p->Modo_de_Trabalho);
  EXPECT_FALSE(p->Timer1->Enabled());
  EXPECT_TRUE(samePicture(p->Botao_Janela->Picture(), "Icon_Ver_Janela"));
  EXPECT_EQ(p->Botao_Janela->ToolTipText(), "Hide after a few seconds");
  // A tray press turns the timer on again, but its ticks count nothing while pinned.
  p->Tempo = 49;
  w->pichook_MouseMove(513);
  p->Tempo = 49;
  pause(800);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Tempo, 49);

  // Unpinned: a fresh count.
  WindowTest::click(p->Botao_Janela);
  EXPECT_FALSE(p->Modo_de_Trabalho);
  EXPECT_EQ(p->Tempo, 0);
  EXPECT_TRUE(p->Timer1->Enabled());
  EXPECT_TRUE(samePicture(p->Botao_Janela->Picture(), "Icon_Ocultar_Janela"));
  EXPECT_EQ(p->Botao_Janela->ToolTipText(), "Keep on screen");
  p->Tempo = 47;
  EXPECT_TRUE(waitUntil([p] { return !p->isVisible(); }, 5000));
}

TEST_F(PopUp, ClosedFromOutsideItGoesAsWhenItsTimeIsUp) {
  Form_Principal *w = startWithSongs();
  w->pichook_MouseMove(513);
  Form_PopUp *p = Form_PopUp::instance();
  WindowTest::click(p->Botao_Janela);
  ASSERT_TRUE(p->Modo_de_Trabalho);
  p->close(); // as the window manager's close arrives
  WindowTest::settle();
  ASSERT_TRUE(Form_PopUp::exists()) << "it stays loaded for the whole run";
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(p->Modo_de_Trabalho);
  EXPECT_FALSE(p->Timer1->Enabled());
  EXPECT_TRUE(samePicture(p->Botao_Janela->Picture(), "Icon_Ocultar_Janela"));
}

TEST_F(PopUp, ItsButtonsDriveTheTransportAndItsLabelsFollow) {
  Form_Principal *w = startWithSongs();
  w->Modo_Tray = true;
  Form_PopUp *p = Form_PopUp::instance();

  // In tray mode every track start shows the pop-up with the new track.
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Label_Contador->Caption(), "1 / 3");
  EXPECT_EQ(p->Label_Artista->Caption(), "Artist 1");
  EXPECT_FALSE(p->Botao_Pausa->isHidden());
  EXPECT_TRUE(p->Botao_Play->isHidden());

  p->Hide();
  WindowTest::click(p->Botao_Seguinte);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Label_Contador->Caption(), "2 / 3");
  EXPECT_TRUE(p->Label_Faixa->Caption().startsWith("Song 2"));
  EXPECT_EQ(p->Label_Artista->Caption(), "Artist 2");

  WindowTest::click(p->Botao_Pausa);
  EXPECT_TRUE(waitState(w, PlayState::Paused));
  EXPECT_FALSE(p->Botao_Play->isHidden());
  EXPECT_TRUE(p->Botao_Pausa->isHidden());
  // Held, a transport button shows its pressed picture.
  WindowTest::mouseDown(p->Botao_Play, WindowTest::centre(p->Botao_Play));
  EXPECT_TRUE(samePicture(p->Botao_Play->Picture(), "Botao_Play_Down"));
  WindowTest::mouseUp(p->Botao_Play, WindowTest::centre(p->Botao_Play));
  EXPECT_TRUE(samePicture(p->Botao_Play->Picture(), "Botao_Play_Normal"));
  EXPECT_TRUE(waitState(w, PlayState::Playing));
  EXPECT_TRUE(p->Botao_Play->isHidden());

  WindowTest::click(p->Botao_Antes);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(p->Label_Contador->Caption(), "1 / 3");

  // Mute, then a click on the volume bar while muted: the sound comes back at the
  // clicked place on every knob, without clamping; the video window stays silent.
  WindowTest::click(p->Botao_Mudo);
  EXPECT_TRUE(w->Mudo);
  EXPECT_TRUE(samePicture(p->Botao_Mudo->Picture(), "Som_Off_Normal"));
  EXPECT_EQ(p->Botao_Mudo->ToolTipText(), w->Button_Mute_Off);
  WindowTest::mouseDown(p->Picture_Slide_Som, QPointF(105, 8));
  EXPECT_FALSE(w->Mudo);
  for (QWidget *knob :
       {static_cast<QWidget *>(w->Slide_Som), static_cast<QWidget *>(w->Slide_Som_Mini),
        static_cast<QWidget *>(p->Slide_Som),
        static_cast<QWidget *>(Form_Mini_Player::instance()->Slide_Som)}) {
    EXPECT_EQ(knob->x(), 105) << knob->objectName().toStdString();
  }
  EXPECT_EQ(w->Text_Slide_Som->Text(), "105");
  EXPECT_EQ(w->Wmp->settings()->volume(), 100);
  EXPECT_FALSE(w->Wmp->settings()->mute());
  EXPECT_TRUE(Form_Wmp::instance()->Wmp->settings()->mute());
  EXPECT_TRUE(samePicture(p->Botao_Mudo->Picture(), "Som_On_Normal"));
  EXPECT_EQ(p->Botao_Mudo->ToolTipText(), w->Button_Mute_On);

  // A drag stops at the bar's width less the knob's, and at 0.
  WindowTest::mouseDown(p->Slide_Som, QPointF(2, 2));
  EXPECT_TRUE(samePicture(p->Slide_Som->Picture(), "Slide_Som_Down"));
  WindowTest::mouse(p->Slide_Som, QEvent::MouseMove, QPointF(-200, 2), Qt::NoButton,
                    Qt::LeftButton);
  EXPECT_EQ(w->Slide_Som->x(), 0);
  WindowTest::mouse(p->Slide_Som, QEvent::MouseMove, QPointF(500, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(p->Slide_Som->x(), 98);
  EXPECT_EQ(w->Slide_Som->x(), 98);
  WindowTest::mouseUp(p->Slide_Som, QPointF(2, 2));
  EXPECT_EQ(w->Text_Slide_Som->Text(), "98");
  EXPECT_EQ(w->Wmp->settings()->volume(), 98);
  EXPECT_TRUE(samePicture(p->Slide_Som->Picture(), "Slide_Som_Normal"));
}

TEST_F(PopUp, TheLibraryButtonLeavesTrayModeAndTheCompactPlayersIcon) {
  Form_Principal *w = startWithSongs();
  w->Hide();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  // The compact player's way to the notification area, whether or not one shows it.
  m->Botao_Tray_Click();
  ASSERT_NE(m->trayIcon(), nullptr);
  EXPECT_TRUE(m->trayIcon()->isVisible());
  EXPECT_TRUE(w->Modo_Tray);
  EXPECT_FALSE(m->isVisible());

  w->pichook_MouseMove(513);
  Form_PopUp *p = Form_PopUp::instance();
  ASSERT_TRUE(p->isVisible());
  WindowTest::click(p->Botao_Janela);
  WindowTest::click(p->Botao_Biblioteca);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(p->Modo_de_Trabalho);
  EXPECT_FALSE(p->Timer1->Enabled());
  EXPECT_FALSE(m->trayIcon()->isVisible());
  EXPECT_FALSE(m->isVisible());

  // A double-click on the pop-up itself does the same.
  w->Hide();
  w->Modo_Tray = true;
  w->pichook_MouseMove(513);
  WindowTest::mouse(p, QEvent::MouseButtonDblClick, QPointF(200, 60), Qt::LeftButton,
                    Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_FALSE(p->isVisible());
}

} // namespace
