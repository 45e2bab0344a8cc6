// The compact player: its layout from the built-in skin against the worked
// figures, the transport writing it, its seek and volume bars on both players, the
// video toggle, restore and minimise, and Esc ending the program.
#include "WindowsFixture.h"

#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "platform/forms/Twips.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "startup/Form_Preferencias.h"

#include <cmath>

using namespace playbackwindows;

namespace {

class CompactPlayer : public PlaybackWindows {};

TEST_F(CompactPlayer, LayoutFiguresOfTheBuiltInSkin) {
  start();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  // The worked figures, in the window's or their container's pixels; -1 is not
  // given. A half pixel lies on the pixel below it.
  const struct {
    const char *name;
    QWidget *control;
    double left, top, width, height;
  } figures[] = {
      {"window", m, -1, -1, 388, 243},
      {"close", m->Botao_Fechar, 368, 5.5, 12, 13},
      {"restore", m->Botao_Restaurar, 348, 5.5, 12, 13},
      {"minimise", m->Botao_Minimizar, 328, 5.5, 12, 13},
      {"tray", m->Botao_Tray, 308, 5.5, 12, 13},
      {"title bar", m->Barra_ControlBox, 0, 0, 388, 24},
      {"title", m->Label_Titulo, 26, -1, -1, -1},
      {"body", m->Barra_Botoes, 0, 24, 388, 219},
      {"body background", m->Fundo_Barra_Player, 0, 0, 388, 219},
      {"panel", m->Barra_Faixa, 20, 10, 348, 118},
      {"track label", m->Label_Faixa, 8, 12, 332, -1},
      {"seek bar", m->SliderBar, 65.5, 100, 217, 8},
      {"seek track", m->Image_Barra_Slide, 0, 0, 217, 10},
      {"seek knob", m->Slide, 0, 1.5, 5, 5},
      {"played part", m->Image_Progresso, 0, 1.5, -1, 5},
      {"elapsed", m->Tempo_Estimado, 10, -1, -1, -1},
      {"previous", m->Botao_Antes, 20, 162.5, 31, 22},
      {"play", m->Botao_Play, 57, 162.5, 37, 22},
      {"pause", m->Botao_Pausa, 57, 162.5, 37, 22},
      {"next", m->Botao_Seguinte, 100, 162.5, 31, 22},
      {"mute", m->Botao_Mudo, 160, 167.5, 14, 12},
      {"volume bar", m->Picture_Slide_Som, 184, 165.5, 110, 16},
      {"volume knob", m->Slide_Som, -1, 5.5, 12, 5},
  };
  for (const auto &f : figures) {
    const QRect g = f.control->geometry();
    if (f.left >= 0) {
      EXPECT_EQ(g.x(), int(std::floor(f.left))) << f.name;
    }
    if (f.top >= 0) {
      EXPECT_EQ(g.y(), int(std::floor(f.top))) << f.name;
    }
    if (f.width >= 0) {
      EXPECT_EQ(g.width(), int(f.width)) << f.name;
    }
    if (f.height >= 0) {
      EXPECT_EQ(g.height(), int(f.height)) << f.name;
    }
  }
  // Right-aligned texts end 10 pixels from the panel's right edge; the time texts
  // stand 10 above its bottom.
  for (Label *l : {m->Label_Duracao, m->Label_Video, m->Label_Lista}) {
    EXPECT_NEAR(l->x() + l->width(), 348 - 10, 1) << l->objectName().toStdString();
  }
  EXPECT_NEAR(m->Tempo_Estimado->y() + m->Tempo_Estimado->height(), 118 - 10, 1);
  EXPECT_EQ(m->Label_Duracao->y(), m->Tempo_Estimado->y());
  // Fixed title, hidden tray button, both toggles off, the design place.
  EXPECT_EQ(m->Label_Titulo->Caption(), "Corvidane - Qet software");
  EXPECT_EQ(m->Caption(), "Corvidane");
  EXPECT_TRUE(m->Botao_Tray->isHidden());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Video));
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));
  EXPECT_EQ(m->pos(), QPoint(9180 / Twips::perPixelX(), 2325 / Twips::perPixelY()));

  // The size follows the skin alone: another language leaves it.
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(m->Label_Video->Caption(), QString::fromUtf8("Vídeo"));
  EXPECT_EQ(m->size(), QSize(388, 243));
  EXPECT_NEAR(m->Label_Video->x() + m->Label_Video->width(), 348 - 10, 1);
}

TEST_F(CompactPlayer, TheTransportWritesItAndItsBarsActOnBothPlayers) {
  Form_Principal *w = startCompact();
  Form_Mini_Player *m = Form_Mini_Player::instance();

  WindowTest::click(m->Botao_Seguinte);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_TRUE(m->Label_Faixa->Caption().startsWith("Song 1"));
  EXPECT_TRUE(m->Botao_Play->isHidden());
  EXPECT_FALSE(m->Botao_Pausa->isHidden());
  EXPECT_FALSE(m->Slide->isHidden());
  EXPECT_TRUE(waitUntil([m] { return m->Tempo_Estimado->Caption() == "00:01"; }, 10000));
  EXPECT_EQ(m->Label_Duracao->Caption(), "00:30");
  WindowTest::hover(m->Label_Faixa);
  EXPECT_EQ(m->Label_Faixa->ToolTipText(), m->Label_Faixa->Caption());

  // A click on the seek bar: the knob's left edge on the click, both players at
  // Int(fraction x duration), the main knob at the same fraction of its own bar.
  WindowTest::mouseDown(m->SliderBar, QPointF(104, 4));
  EXPECT_EQ(m->Slide->x(), 104);
  EXPECT_EQ(m->Image_Progresso->width(), 104);
  EXPECT_FALSE(w->Arrastar_Posicao);
  const double fraction = (104.0 - 3) / (217 - 10 - 5);
  EXPECT_TRUE(waitUntil(
      [&] { return std::abs(w->Wmp->controls()->currentPosition() - 15.0) < 1.5; }, 10000))
      << w->Wmp->controls()->currentPosition();
  EXPECT_NEAR(w->Slide->x(),
              w->Image_Barra_Slide->x() + 3 +
                  (w->Image_Barra_Slide->width() - 5 - w->Slide->width()) * fraction,
              1.5);

  // A drag holds every knob off the timer until the release seeks.
  WindowTest::mouseDown(m->Slide, QPointF(2, 2));
  EXPECT_TRUE(w->Arrastar_Posicao);
  WindowTest::mouse(m->Slide, QEvent::MouseMove, QPointF(-500, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(m->Slide->x(), 3);
  WindowTest::mouseUp(m->Slide, QPointF(2, 2));
  EXPECT_FALSE(w->Arrastar_Posicao);
  EXPECT_TRUE(waitUntil([&] { return w->Wmp->controls()->currentPosition() < 2.0; }, 10000));

  // The volume bar: every knob at the click, the volume from it.
  WindowTest::mouseDown(m->Picture_Slide_Som, QPointF(45, 8));
  EXPECT_EQ(w->Slide_Som->x(), 45);
  EXPECT_EQ(Form_PopUp::instance()->Slide_Som->x(), 45);
  EXPECT_EQ(m->Slide_Som->x(), 45);
  EXPECT_EQ(m->Text_Slide_Som->Text(), "45");
  EXPECT_EQ(w->Wmp->settings()->volume(), 45);
  // Muted from here, the picture and tooltip follow the main window's mute.
  WindowTest::click(m->Botao_Mudo);
  EXPECT_TRUE(w->Mudo);
  EXPECT_EQ(m->Slide_Som->x(), 0);
  EXPECT_EQ(m->Botao_Mudo->ToolTipText(), w->Button_Mute_Off);
  WindowTest::click(m->Botao_Mudo);
  EXPECT_EQ(m->Slide_Som->x(), 45);

  WindowTest::click(m->Botao_Pausa);
  EXPECT_TRUE(waitState(w, PlayState::Paused));
  EXPECT_FALSE(m->Botao_Play->isHidden());
}

TEST_F(CompactPlayer, RestoreAndMinimiseCloseTheSideWindows) {
  Form_Principal *w = startCompact();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  WindowTest::click(m->Label_Video);
  WindowTest::click(m->Label_Lista);
  ASSERT_TRUE(Form_Wmp::instance()->isVisible());
  ASSERT_TRUE(Form_Lista::instance()->isVisible());

  WindowTest::click(m->Botao_Restaurar);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(Form_Wmp::instance()->isVisible());
  EXPECT_FALSE(Form_Lista::instance()->isVisible());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Video));
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));

  // Minimised without the tray option: the task bar, side windows gone, toggles off.
  w->Hide();
  m->Show();
  WindowTest::click(m->Label_Video);
  m->Botao_Minimizar_Click();
  EXPECT_TRUE(waitUntil([m] { return m->isMinimized(); }, 5000));
  EXPECT_FALSE(Form_Wmp::instance()->isVisible());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Video));
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_EQ(m->trayIcon(), nullptr);
  // A double-click on its body restores the main window.
  m->setWindowState(Form::Normal);
  m->Show();
  WindowTest::mouse(m->Barra_Botoes, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(m->isVisible());
}

TEST_F(CompactPlayer, EscEndsTheProgramWithTheSettingsWritten) {
  Form_Principal *w = startCompact();
  playRow(w, w->Grelha_Musica, 2);
  Form_Mini_Player *m = Form_Mini_Player::instance();
  WindowTest::mouseDown(m->Picture_Slide_Som, QPointF(33, 8));
  WindowTest::key(m->Barra_Faixa, Qt::Key_Escape);
  WindowTest::settle();
  EXPECT_FALSE(Form_Principal::exists());
  EXPECT_FALSE(Form_Mini_Player::exists());
  EXPECT_EQ(setting("Library", "Playing_Track"), "2");
  EXPECT_EQ(setting("Library", "Playing_File"), songs()[1].path);
  EXPECT_EQ(setting("Settings", "Sound"), "33");
}

} // namespace
