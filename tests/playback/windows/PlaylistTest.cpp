// The playlist window: the snapshot the compact player's toggle takes, the
// selection mirrored to the playing grid, the double-click, the compact player's
// previous and next, Esc and the close button.
#include "WindowsFixture.h"

#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"

using namespace playbackwindows;

namespace {

class Playlist : public PlaybackWindows {};

TEST_F(Playlist, TheToggleTakesASnapshotOfThePlayingGrid) {
  Form_Principal *w = startCompact();
  FlexGrid *musica = w->Grelha_Musica;
  musica->setColWidth(0, 0);
  musica->setColWidth(1, 2400);
  playRow(w, musica, 2);
  Form_Mini_Player *m = Form_Mini_Player::instance();

  WindowTest::click(m->Label_Lista);
  ASSERT_TRUE(Form_Lista::exists());
  Form_Lista *l = Form_Lista::instance();
  EXPECT_TRUE(l->isVisible());
  EXPECT_TRUE(Form_Mini_Player::toggleOn(m->Label_Lista));
  FlexGrid *lista = l->Grelha_Lista_Em_Reproducao;
  ASSERT_EQ(lista->Rows(), 4);
  EXPECT_EQ(lista->Cols(), 2);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(lista->TextMatrix(r, c), musica->TextMatrix(r, c)) << r << ',' << c;
    }
  }
  EXPECT_EQ(lista->ColWidth(0), 0);
  EXPECT_EQ(lista->ColWidth(1), 2400);
  EXPECT_EQ(lista->Row(), 2);
  // Later changes of the playing grid do not reach the snapshot.
  musica->setTextMatrix(3, 1, "Renamed");
  EXPECT_EQ(lista->TextMatrix(3, 1), "Song 3");

  // The window: the compact player's size, the list 5 pixels in from each side
  // and 7 above the bottom.
  EXPECT_EQ(l->size(), QSize(388, 243));
  EXPECT_EQ(lista->geometry(), QRect(5, 24, 378, 212));
  EXPECT_EQ(l->Label_Titulo->Caption(), "Playlist");

  // The toggle again hides it.
  WindowTest::click(m->Label_Lista);
  EXPECT_FALSE(l->isVisible());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));
}

TEST_F(Playlist, ARowChosenIsSelectedInThePlayingGridAndADoubleClickPlaysIt) {
  Form_Principal *w = startCompact();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  Form_Mini_Player *m = Form_Mini_Player::instance();
  WindowTest::click(m->Label_Lista);
  Form_Lista *l = Form_Lista::instance();
  FlexGrid *lista = l->Grelha_Lista_Em_Reproducao;

  lista->setRow(2);
  l->Grelha_Lista_Em_Reproducao_Click();
  EXPECT_EQ(w->Grelha_Musica->Row(), 2);
  EXPECT_EQ(w->Grelha_Musica->ColSel(), w->Grelha_Musica->Cols() - 1);
  // Nothing else changes until a double-click.
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(w->Faixa_em_Reproducao, songs()[0].path);

  l->Grelha_Lista_Em_Reproducao_DblClick();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(w->Faixa_em_Reproducao, songs()[1].path);
  EXPECT_TRUE(w->Label_Faixa->Caption().startsWith("Song 2"));
  // Next goes on from the row played.
  WindowTest::click(m->Botao_Seguinte);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  EXPECT_EQ(lista->Row(), 3);

  // A list of its header alone plays nothing.
  lista->setRows(1);
  l->Grelha_Lista_Em_Reproducao_DblClick();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
}

TEST_F(Playlist, PreviousAndNextMoveItsRowWithinTheList) {
  Form_Principal *w = startCompact();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  // Before the list was ever filled it holds no data row to move to.
  FlexGrid *lista = Form_Lista::instance()->Grelha_Lista_Em_Reproducao;
  const int antes = lista->Row();
  m->Botao_Seguinte_Click();
  EXPECT_EQ(lista->Row(), antes);

  playRow(w, w->Grelha_Musica, 2);
  WindowTest::click(m->Label_Lista);
  ASSERT_EQ(lista->Row(), 2);
  const struct {
    void (Form_Mini_Player::*button)();
    int row;
  } steps[] = {{&Form_Mini_Player::Botao_Seguinte_Click, 3},
               {&Form_Mini_Player::Botao_Seguinte_Click, 3},
               {&Form_Mini_Player::Botao_Antes_Click, 2},
               {&Form_Mini_Player::Botao_Antes_Click, 1},
               {&Form_Mini_Player::Botao_Antes_Click, 1}};
  int n = 0;
  for (const auto &s : steps) {
    (m->*s.button)();
    EXPECT_EQ(lista->Row(), s.row) << "step " << n;
    EXPECT_EQ(lista->Col(), 0);
    EXPECT_EQ(lista->ColSel(), 1);
    ++n;
  }
  // Hidden, the list follows all the same.
  WindowTest::click(m->Label_Lista);
  ASSERT_FALSE(Form_Lista::instance()->isVisible());
  m->Botao_Seguinte_Click();
  EXPECT_EQ(lista->Row(), 2);
}

// The compact player's moves of the list are not the user's: they never reach the
// playing grid, even when the list is a snapshot of another grid.
TEST_F(Playlist, TheCompactPlayersMovesOfTheListLeaveThePlayingGridsRow) {
  Form_Principal *w = startCompact();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  FlexGrid *musica = w->Grelha_Musica;
  playRow(w, musica, 2);
  WindowTest::click(m->Label_Lista);
  FlexGrid *lista = Form_Lista::instance()->Grelha_Lista_Em_Reproducao;
  ASSERT_EQ(lista->Row(), 2);

  // The now-playing list plays from its first row; next plays its second, while the
  // list of the music grid's snapshot moves to its third.
  FlexGrid *emReproducao = w->Grelha_Lista_Em_Reproducao;
  fill(emReproducao, songs());
  playRow(w, emReproducao, 1);
  m->Botao_Seguinte_Click();
  EXPECT_EQ(lista->Row(), 3);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(emReproducao->Row(), 2);
  EXPECT_EQ(musica->Row(), 2);
}

TEST_F(Playlist, EscUnloadsItAndTheCloseButtonHidesIt) {
  startCompact();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  WindowTest::click(m->Label_Lista);
  Form_Lista *l = Form_Lista::instance();
  ASSERT_TRUE(l->isVisible());

  // Esc, whatever has the focus: the window is gone and the toggle is off, so the
  // next click opens the list again.
  WindowTest::key(l->Grelha_Lista_Em_Reproducao, Qt::Key_Escape);
  WindowTest::settle();
  EXPECT_FALSE(Form_Lista::exists());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));
  WindowTest::click(m->Label_Lista);
  ASSERT_TRUE(Form_Lista::exists());
  l = Form_Lista::instance();
  EXPECT_TRUE(l->isVisible());
  EXPECT_EQ(l->Grelha_Lista_Em_Reproducao->Rows(), 4);
  EXPECT_TRUE(Form_Mini_Player::toggleOn(m->Label_Lista));

  // The close button hides it; the next click opens it at once.
  WindowTest::click(l->Botao_Fechar);
  EXPECT_FALSE(l->isVisible());
  EXPECT_TRUE(Form_Lista::exists());
  EXPECT_FALSE(Form_Mini_Player::toggleOn(m->Label_Lista));
  WindowTest::click(m->Label_Lista);
  EXPECT_TRUE(l->isVisible());
  EXPECT_TRUE(Form_Mini_Player::toggleOn(m->Label_Lista));
}

} // namespace
