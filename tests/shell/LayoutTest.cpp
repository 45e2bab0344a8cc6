// The main window's layout pass and its two adjustments, checked against tables
// written from the layout rules and the built-in skin.
#include "shell/Form_Principal.h"
#include "shell/LayoutTables.h"

#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Layout : public ::testing::Test {
protected:
  void SetUp() override { Module_Geral::Ficheiro_Propriedades = folder.settings(); }

  // A fresh window for the case, laid out once (first pass) or until settled.
  std::unique_ptr<Form_Principal> laidOut(const Case &c) {
    Form_Preferencias::instance()->Check_Ver_Playlist->setValue(c.playlist ? 1 : 0);
    auto w = std::make_unique<Form_Principal>();
    w->resize(c.width, c.height);
    w->Barra_Actualizar->setVisible(c.updateBar);
    w->Frame_Capa->setVisible(c.coverShown);
    w->Visualizacao_Actual = QLatin1String(c.view);
    w->Desenhar_Formulario();
    if (!c.firstPass) {
      w->Desenhar_Formulario();
    }
    return w;
  }

  TempProgramFolder folder;
};

std::string describe(const Case &c) {
  return QStringLiteral("%1 x %2%3%4%5 view %6%7")
      .arg(c.width)
      .arg(c.height)
      .arg(c.firstPass ? ", first pass" : ", settled")
      .arg(c.playlist ? ", playlist panel" : "")
      .arg(c.updateBar ? ", update bar" : "")
      .arg(QLatin1String(c.view))
      .arg(c.coverShown ? "" : ", no cover box")
      .toStdString();
}

TEST_F(Layout, TablesAtTheWindowSizesAndOptions) {
  const Case cases[] = {
      // The created size; the fit test's edges 1143 and 1142; a large screen.
      {1370, 746, true},
      {1370, 746},
      {1143, 746, true},
      {1143, 746},
      {1142, 746, true},
      {1142, 746},
      {1920, 1080, true},
      {1920, 1080},
      // Options: the playlist panel narrows the album frame and the music grid and
      // puts the browse third on the other side of a half; the update bar shortens
      // the panes; the browse and album views move the music grid under the album
      // frame; a hidden cover box gives the sections the sidebar down to the strip.
      {1370, 746, false, true},
      {1370, 746, false, false, true},
      {1370, 746, true, true, true},
      {1370, 746, false, false, false, "1"},
      {1920, 1080, false, true, true, "2"},
      {1370, 746, false, false, false, "3"},
      {1370, 746, false, false, false, "0", false},
      // The App library page exactly as high as its home page (257), then 1 lower.
      {1370, 404},
      {1370, 403},
  };
  for (const Case &c : cases) {
    const auto w = laidOut(c);
    const QString diff = differences(expected(c, *w), dump(*w));
    EXPECT_TRUE(diff.isEmpty()) << describe(c) << ":\n" << diff.toStdString();
  }
}

TEST_F(Layout, APassOnASettledWindowChangesNothing) {
  const auto w = laidOut({1370, 746});
  const Table before = dump(*w);
  w->Desenhar_Formulario();
  EXPECT_EQ(differences(before, dump(*w)), "");
}

TEST_F(Layout, AMinimisedWindowIsNotLaidOut) {
  const auto w = laidOut({1370, 746});
  w->showMinimized();
  if (w->WindowState() != Form::Minimized) {
    GTEST_SKIP() << "the platform does not minimise";
  }
  const Table before = dump(*w);
  w->resize(1500, 800);
  w->Desenhar_Formulario();
  EXPECT_EQ(differences(before, dump(*w)), "");
}

TEST_F(Layout, EachAdjustmentTwiceIsTheSameAsOnce) {
  for (const Case &c : {Case{1370, 746, true}, Case{1920, 1080, false, true, true, "1"}}) {
    const auto w = laidOut(c);
    // Stir the values the adjustments set, then compare one call with two.
    w->Barra_Botoes_Musica->move(3, 3);
    w->Label_Botao(4)->move(700, 0);
    w->Barra_Informacoes->setGeometry(5, 5, 5, 5);
    w->Ajustar_Objectos_Na_Vertical();
    const Table once = dump(*w);
    w->Ajustar_Objectos_Na_Vertical();
    EXPECT_EQ(differences(once, dump(*w)), "") << describe(c);

    w->Ajustar_Objectos_Na_Horizontal();
    const Table onceH = dump(*w);
    w->Ajustar_Objectos_Na_Horizontal();
    EXPECT_EQ(differences(onceH, dump(*w)), "") << describe(c);
  }
}

TEST_F(Layout, ATinyWindowLaysOutWithoutNegativeSizes) {
  const auto w = laidOut({300, 200, false, true, true});
  QStringList negative;
  for (const QWidget *c : w->findChildren<QWidget *>()) {
    if (c->width() < 0 || c->height() < 0) {
      negative << c->objectName();
    }
  }
  EXPECT_TRUE(negative.isEmpty()) << negative.join(", ").toStdString();
  // A central column of 80 leaves nothing beside the 209 of the playlist panel.
  EXPECT_EQ(w->Frame_Album->width(), 0);
  EXPECT_EQ(w->Grelha_Musica->width(), 0);
  EXPECT_EQ(w->Frame_Slide_Album->width(), 0);
  EXPECT_EQ(w->Barra_Slider_Album_Center->width(), 0);
  // The body is 77 high: the panes keep what the action and update bars leave.
  EXPECT_EQ(w->Barra_Lateral->height(), 77);
  EXPECT_EQ(w->Grelha_Radio->height(), 77 - 24 - 36);
  EXPECT_EQ(w->Grelha_Contactos->height(), 0);
  EXPECT_EQ(w->Frame_Informacoes->height(), 0);
  EXPECT_EQ(w->Barra_Informacoes->geometry(), QRect(1, 200 - 29, 298, 29));
}

// The action labels of each pane, left to right: the first at 10, each next one 20
// after the end of the one before.
TEST_F(Layout, ActionLabelRowsOfEachPane) {
  const auto w = laidOut({1370, 746});
  QWidget *panes[] = {w->Grelha_Musica,     w->Grelha_Filmes, w->Grelha_Listas,
                      w->Grelha_Comunidade, w->Grelha_Amigos, w->Grelha_Minha_Musica,
                      w->Grelha_Contactos,  w->Frame_Perfil,  w->Grelha_Radio};
  const struct {
    QWidget *pane;
    std::vector<int> chain;
  } rows[] = {
      {w->Grelha_Musica, {0, 4}},
      {w->Grelha_Filmes, {0, 4}},
      {w->Grelha_Listas, {7, 4, 8}},
      {w->Grelha_Contactos, {6, 3, 13, 14, 15, 16}},
      {w->Grelha_Contactos, {6, 3, 17, 18, 19}},
      {w->Grelha_Contactos, {6, 3, 5, 1, 2}},
      {w->Grelha_Minha_Musica, {6, 3, 5, 1, 4}},
      {w->Grelha_Comunidade, {6, 3, 5, 9, 10, 11}},
      {w->Grelha_Amigos, {6, 3, 5, 9, 12, 11, 4}},
      {w->Grelha_Radio, {20}},
  };
  for (const auto &r : rows) {
    for (QWidget *p : panes) {
      p->setVisible(p == r.pane);
    }
    // Label 4 comes last in the friends pane even when it stood elsewhere.
    w->Label_Botao(11)->move(900, 0);
    w->Ajustar_Objectos_Na_Horizontal();
    int left = 10;
    for (int k : r.chain) {
      EXPECT_EQ(w->Label_Botao(k)->x(), left)
          << r.pane->objectName().toStdString() << " label " << k;
      left += w->Label_Botao(k)->width() + 20;
    }
  }
  // The profile pane: 10 and 12 at 10, 11 after 12; the vote image 10 after label 20.
  for (QWidget *p : panes) {
    p->setVisible(p == w->Frame_Perfil);
  }
  w->Ajustar_Objectos_Na_Horizontal();
  EXPECT_EQ(w->Label_Botao(10)->x(), 10);
  EXPECT_EQ(w->Label_Botao(12)->x(), 10);
  EXPECT_EQ(w->Label_Botao(11)->x(), 10 + w->Label_Botao(12)->width() + 20);
  EXPECT_EQ(w->Imagem_Votar->x(), 10 + w->Label_Botao(20)->width() + 10);
  // No tested pane showing: label 4 keeps its place.
  for (QWidget *p : panes) {
    p->hide();
  }
  w->Label_Botao(4)->move(777, w->Label_Botao(4)->y());
  w->Ajustar_Objectos_Na_Horizontal();
  EXPECT_EQ(w->Label_Botao(4)->x(), 777);
}

TEST_F(Layout, ALongerTabCaptionMovesOnlyTheLaterTabsOfItsGroup) {
  const auto w = laidOut({1370, 746});
  auto lefts = [&w] {
    std::vector<int> l;
    for (int i = 3; i <= 14; ++i) {
      l.push_back(w->Botao_Barra_Drive(i)->x());
    }
    return l;
  };
  const std::vector<int> before = lefts();
  const int captionBefore = w->Label_Barra_Drive(10)->x();
  const int widthBefore = w->Label_Barra_Drive(9)->width();
  w->Label_Barra_Drive(9)->setCaption(w->Label_Barra_Drive(9)->Caption() + " e mais");
  const int k = w->Label_Barra_Drive(9)->width() - widthBefore;
  ASSERT_GT(k, 0);
  w->Ajustar_Objectos_Na_Horizontal();
  const std::vector<int> after = lefts();
  for (int i = 3; i <= 14; ++i) {
    EXPECT_EQ(after[i - 3], before[i - 3] + (i >= 10 ? k : 0)) << "tab " << i;
  }
  EXPECT_EQ(w->Botao_Barra_Drive(9)->width(), w->Label_Barra_Drive(9)->width() + 40);
  // The captions follow their tabs at the next full pass.
  EXPECT_EQ(w->Label_Barra_Drive(10)->x(), captionBefore);
  w->Desenhar_Formulario();
  EXPECT_EQ(w->Label_Barra_Drive(10)->x(), captionBefore + k);
}

TEST_F(Layout, TheUpdateBarSitsOnTheActionBarAfterOneVerticalAdjustment) {
  const auto w = laidOut({1370, 746});
  const int top = w->Grelha_Musica->y();
  const int height = w->Grelha_Musica->height();
  w->resize(1500, 900);
  w->Desenhar_Formulario();
  w->Barra_Actualizar->show();
  w->Ajustar_Objectos_Na_Vertical();
  EXPECT_EQ(w->Barra_Actualizar->y() + w->Barra_Actualizar->height(), w->Barra_Botoes_Musica->y());
  EXPECT_EQ(w->Grelha_Musica->y(), top);
  EXPECT_EQ(w->Grelha_Musica->height(), height + (900 - 746) - 36);
  // The pages placed only by the full pass keep their height until the next pass.
  const int contactos = w->Grelha_Contactos->height();
  EXPECT_EQ(contactos, w->Grelha_Loja->height() + 36);
  w->Desenhar_Formulario();
  EXPECT_EQ(w->Grelha_Contactos->height(), w->Grelha_Loja->height());
}

} // namespace
