// The video pane of the main window (shown for movies, its close rule, the mini
// bar, the title's tooltip, the subtitles caption) and the video window as a window.
#include "WindowsFixture.h"

#include "PlaybackFixture.h"

#include "core/Form_Skin.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_Wmp.h"
#include "playback/Transporte.h"

using namespace playbackwindows;

namespace {

bool samePicture(const QPixmap &a, const char *skinName) {
  return a.toImage() == Form_Skin::instance()->picture(skinName).toImage();
}

// The movie layout's eight columns, one movie.
void fillMovie(FlexGrid *grid, const QString &path, const QString &title) {
  grid->setCols(8);
  grid->setRows(2);
  grid->setFixedRows(1);
  const QStringList cells{path, title, "2010", "Drama", "", "", "0", "0"};
  for (int c = 0; c < 8; ++c) {
    grid->setTextMatrix(1, c, cells[c]);
  }
}

class Video : public PlaybackWindows {};

TEST_F(Video, TheMovieGridShowsThePaneAndClosingItPausesTheMovie) {
  Form_Principal *w = startWithSongs();
  w->Barra_Actualizar->show();
  fillMovie(w->Grelha_Filmes, playbacktest::media().videoMp4, "Clip");
  playRow(w, w->Grelha_Filmes, 1);
  for (QWidget *shown :
       {static_cast<QWidget *>(w->Frame_Wmp), static_cast<QWidget *>(w->Botao_Legendas),
        static_cast<QWidget *>(w->Barra_Mini_Player), static_cast<QWidget *>(w->Close_Wmp)}) {
    EXPECT_TRUE(shown->isVisibleTo(w)) << shown->objectName().toStdString();
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(w->Estrela(i)->isVisibleTo(w)) << i;
  }
  EXPECT_FALSE(w->Barra_Actualizar->isVisibleTo(w));
  ASSERT_TRUE(waitState(w, PlayState::Playing));

  WindowTest::click(w->Close_Wmp);
  EXPECT_FALSE(w->Frame_Wmp->isVisibleTo(w));
  EXPECT_FALSE(w->Close_Wmp->isVisibleTo(w));
  EXPECT_FALSE(w->Barra_Mini_Player->isVisibleTo(w));
  EXPECT_TRUE(w->Grelha_Filmes->isVisibleTo(w));
  EXPECT_TRUE(waitState(w, PlayState::Paused));
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  EXPECT_FALSE(w->Botao_Play->isHidden());
  EXPECT_EQ(w->Label_Faixa->Caption(), "Clip (" + w->Botao_Pausa->ToolTipText() + ")");
}

TEST_F(Video, EscOnTheMainWindowClosesThePaneOnlyWhileItsCloseButtonShows) {
  Form_Principal *w = startWithSongs();
  fillMovie(w->Grelha_Filmes, playbacktest::media().videoMp4, "Clip");
  playRow(w, w->Grelha_Filmes, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  w->Close_Wmp->hide();
  WindowTest::key(w->Grelha_Filmes, Qt::Key_Escape);
  EXPECT_TRUE(w->Frame_Wmp->isVisibleTo(w));
  EXPECT_TRUE(w->Timer_Slider_Video->Enabled());

  w->Close_Wmp->show();
  WindowTest::key(w->Grelha_Filmes, Qt::Key_Escape);
  EXPECT_FALSE(w->Frame_Wmp->isVisibleTo(w));
  EXPECT_FALSE(w->Close_Wmp->isVisibleTo(w));
  EXPECT_TRUE(waitState(w, PlayState::Paused));
  // With the pane closed Esc leaves the paused movie alone.
  WindowTest::key(w->Grelha_Filmes, Qt::Key_Escape);
  EXPECT_FALSE(w->Frame_Wmp->isVisibleTo(w));
  EXPECT_FALSE(w->Botao_Play->isHidden());
}

TEST_F(Video, AVideoFromAMusicGridPlaysOnUnseenAfterTheClose) {
  Form_Principal *w = startWithSongs();
  fill(w->Grelha_Musica, {{playbacktest::media().videoLower, "Clip"}});
  playRow(w, w->Grelha_Musica, 1);
  EXPECT_TRUE(w->Frame_Wmp->isVisibleTo(w));
  w->Close_Wmp_Click();
  EXPECT_FALSE(w->Frame_Wmp->isVisibleTo(w));
  EXPECT_TRUE(w->Grelha_Musica->isVisibleTo(w));
  EXPECT_TRUE(w->Timer_Slider_Video->Enabled());
  EXPECT_TRUE(w->Botao_Play->isHidden());
  EXPECT_NE(w->Wmp->playState(), PlayState::Paused);
}

TEST_F(Video, TheMiniBarTheTitleAndTheSubtitlesCaption) {
  Form_Principal *w = startWithSongs();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  w->Ver_Tela_de_Video();

  // Buttons 0 to 3 act as the player bar's previous, play, pause and next.
  WindowTest::click(w->Botao_Player_Mini(3));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  WindowTest::click(w->Botao_Player_Mini(0));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  WindowTest::click(w->Botao_Player_Mini(2));
  EXPECT_TRUE(waitState(w, PlayState::Paused));
  EXPECT_FALSE(w->Botao_Player_Mini(1)->isHidden());
  WindowTest::click(w->Botao_Player_Mini(1));
  EXPECT_TRUE(waitState(w, PlayState::Playing));
  // Button 4 puts the pane over the whole window and back.
  WindowTest::click(w->Botao_Player_Mini(4));
  EXPECT_TRUE(w->Video_Tela_Cheia);
  EXPECT_EQ(w->Frame_Wmp->geometry(), w->rect());
  WindowTest::click(w->Botao_Player_Mini(4));
  EXPECT_FALSE(w->Video_Tela_Cheia);
  EXPECT_EQ(w->Frame_Wmp->y(), w->Barra_Lateral->y());

  // The mini knob's track is the whole bar drawn: at the end of a track the knob
  // stands at the bar's right end.
  Transporte::placeSeekKnobs(*w, 1.0, Transporte::Held::None);
  EXPECT_EQ(w->Slide_Mini->x() + w->Slide_Mini->width(), w->SliderBar_Mini->width() - 2);
  Transporte::placeSeekKnobs(*w, 0.0, Transporte::Held::None);
  EXPECT_EQ(w->Slide_Mini->x(), 3);

  // The pointer over the close button hides the mini bar.
  w->Barra_Mini_Player->show();
  WindowTest::hover(w->Close_Wmp);
  EXPECT_FALSE(w->Barra_Mini_Player->isVisibleTo(w));

  // The title's tooltip is its caption, unless the caption is empty.
  w->Label_Faixa->setCaption("A title too long for its label");
  WindowTest::hover(w->Label_Faixa);
  EXPECT_EQ(w->Label_Faixa->ToolTipText(), "A title too long for its label");
  w->Label_Faixa->setCaption("");
  WindowTest::hover(w->Label_Faixa);
  EXPECT_EQ(w->Label_Faixa->ToolTipText(), "A title too long for its label");

  // The subtitles caption presses its button.
  WindowTest::mouseDown(w->Label_Legendas, WindowTest::centre(w->Label_Legendas));
  EXPECT_TRUE(samePicture(w->Botao_Legendas->Picture(), "Button_Menu_Down"));
  EXPECT_TRUE(samePicture(w->Icon_Legendas->Picture(), "Icon_Subtitles_Down"));
  WindowTest::mouseUp(w->Label_Legendas, QPointF(-50, -50));
  EXPECT_TRUE(samePicture(w->Botao_Legendas->Picture(), "Button_Menu_Normal"));
  EXPECT_TRUE(samePicture(w->Icon_Legendas->Picture(), "Icon_Subtitles_Normal"));
}

TEST_F(Video, TheVideoWindowIsASilentMirrorAtTheCompactPlayersSize) {
  Form_Principal *w = startWithSongs();
  Form_Wmp *v = Form_Wmp::instance();
  EXPECT_EQ(v->size(), Form_Mini_Player::instance()->size());
  EXPECT_EQ(v->size(), QSize(388, 243));
  // 5 pixels left and right, 7 below the player.
  EXPECT_EQ(v->Frame_Video->geometry(), QRect(5, 24, 378, 212));
  EXPECT_EQ(v->Wmp->geometry(), QRect(0, 0, 378, 212));
  v->Show();
  v->resize(500, 400);
  EXPECT_EQ(v->Frame_Video->geometry(), QRect(5, 24, 490, 369));
  EXPECT_EQ(v->Wmp->geometry(), QRect(0, 0, 490, 369));
  EXPECT_EQ(v->Label_Titulo->Caption(), "Video");
  EXPECT_EQ(v->Botao_Fechar->ToolTipText(), "Close");
  v->Hide();

  playRow(w, w->Grelha_Musica, 2);
  EXPECT_EQ(v->Wmp->URL(), w->Wmp->URL());
  EXPECT_TRUE(waitUntil([&] { return v->Wmp->playState() == PlayState::Playing; }));
  EXPECT_TRUE(v->Wmp->settings()->mute());
  // Unmuting the main player leaves the mirror muted.
  WindowTest::click(w->Botao_Mudo);
  WindowTest::click(w->Botao_Mudo);
  EXPECT_FALSE(w->Wmp->settings()->mute());
  EXPECT_TRUE(v->Wmp->settings()->mute());
  // Esc does not close it; its close button hides it and turns the toggle off.
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  WindowTest::click(m->Label_Video);
  ASSERT_TRUE(v->isVisible());
  EXPECT_TRUE(Form_Mini_Player::toggleOn(m->Label_Video));
  WindowTest::key(v->Frame_Video, Qt::Key_Escape);
  EXPECT_TRUE(v->isVisible());
  WindowTest::click(v->Botao_Fechar);
  EXPECT_FALSE(v->isVisible());
  EXPECT_TRUE(Form_Wmp::exists());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Video));
}

} // namespace
