// The central panes: what each clearing hides and leaves; the full-window video
// pane, toggled twice and resized while full; the hover marks taken back.
#include "MainWindowFixture.h"

namespace {

using Panes = MainWindowTest;

// The widgets that both clearings must hide. A pane added to the centre belongs in this list, or
// the test will not notice when a clearing forgets it.
QList<QWidget *> central(Form_Principal *w) {
  QList<QWidget *> l = {
      w->Grelha_Musica,    w->Grelha_Filmes,     w->Grelha_Radio,     w->Grelha_Contactos,
      w->Grelha_Eventos,   w->Grelha_Mensagens,  w->Grelha_Ficheiros, w->Grelha_Recentes,
      w->Grelha_Favoritos, w->Grelha_Comunidade, w->Grelha_Amigos,    w->Grelha_Minha_Musica,
      w->Grelha_Loja,      w->Grelha_Listas,     w->Frame_Programas,  w->Frame_Perfil,
      w->Frame_My_Drive,   w->Frame_Music_Link,  w->Imagem_Votar};
  for (int i = 0; i <= 20; ++i) {
    l << w->Label_Botao(i);
  }
  return l;
}

// The widgets that tell the two clearings apart: Ocultar_Frame_Central leaves them shown,
// Ocultar_Objectos hides them.
QList<QWidget *> bars(Form_Principal *w) {
  QList<QWidget *> l = {w->Barra_Drive,         w->Botao_Legendas, w->Barra_Mini_Player,
                        w->Barra_Botoes_Musica, w->Barra_Lateral,  w->Frame_Album,
                        w->Frame_Wmp,           w->Barra_Playlist, w->Botao_Actualizar_Programa};
  for (int i = 0; i < 5; ++i) {
    l << w->Estrela(i);
  }
  for (int i = 0; i < 3; ++i) {
    l << w->Icon_Visao(i);
  }
  for (int i = 0; i <= 14; ++i) {
    l << w->Botao_Barra_Drive(i);
  }
  // The labels are taken from index 3 on, while the buttons above start at 0.
  for (int i = 3; i <= 14; ++i) {
    l << w->Label_Barra_Drive(i);
  }
  return l;
}

// The widgets that must survive both clearings.
QList<QWidget *> kept(Form_Principal *w) {
  return {
      w->Barra_Actualizar, w->Barra_ControlBox, w->Barra_Player,  w->Barra_Informacoes,
      w->Grelha_Artista,   w->Grelha_Album,     w->Grelha_Genero, w->Grelha_Lista_Em_Reproducao};
}

void showAll(const QList<QWidget *> &l) {
  for (QWidget *x : l) {
    x->show();
  }
}

TEST_F(Panes, WhatEachClearingHidesAndLeaves) {
  Form_Principal *w = start();
  const struct {
    const char *name;
    void (Form_Principal::*clear)();
    bool barsToo;
  } cases[] = {{"Ocultar_Frame_Central", &Form_Principal::Ocultar_Frame_Central, false},
               {"Ocultar_Objectos", &Form_Principal::Ocultar_Objectos, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // All three groups are shown before each clearing, as the first round leaves the central panes
    // hidden and a widget hidden beforehand would prove nothing.
    showAll(central(w));
    showAll(bars(w));
    showAll(kept(w));
    (w->*c.clear)();
    for (QWidget *x : central(w)) {
      EXPECT_TRUE(x->isHidden()) << x->objectName().toStdString();
    }
    for (QWidget *x : bars(w)) {
      // Compared with the flag, so the bars are checked in both directions: still shown in the
      // first round, hidden in the second.
      EXPECT_EQ(x->isHidden(), c.barsToo) << x->objectName().toStdString();
    }
    for (QWidget *x : kept(w)) {
      EXPECT_FALSE(x->isHidden()) << x->objectName().toStdString();
    }
  }
}

TEST_F(Panes, FullWindowVideoTwiceAndResizedWhileFull) {
  Form_Principal *w = start();
  // Texts of the test's own, so that the tooltip checks do not depend on the language loaded.
  w->Button_Fullscreen_On = "full";
  w->Button_Fullscreen_Off = "back";
  w->Frame_Wmp->show();
  w->Desenhar_Formulario();
  // These are read after the layout has run with the pane shown, and are what the second toggle
  // must bring back.
  const QRect normal = w->Frame_Wmp->geometry();
  const QRect closeNormal = w->Close_Wmp->geometry();
  const QRect miniNormal = w->Barra_Mini_Player->geometry();

  w->Alternar_Tela_Cheia_Video();
  EXPECT_TRUE(w->Video_Tela_Cheia);
  EXPECT_EQ(w->Frame_Wmp->geometry(), w->rect());
  EXPECT_EQ(w->Wmp->geometry(), QRect(QPoint(0, 0), w->size()));
  // Ten pixels are left free on the right: in a window 1000 wide, a button 20 wide starts at 970.
  EXPECT_EQ(w->Close_Wmp->geometry().topLeft(), QPoint(w->width() - w->Close_Wmp->width() - 10, 0));
  // The lower edge stays 50 pixels above the height of Barra_Informacoes: with a window 700 high
  // and a bar of 80, it lies at 570.
  EXPECT_EQ(w->Barra_Mini_Player->y() + w->Barra_Mini_Player->height(),
            w->height() - 50 - w->Barra_Informacoes->height());
  EXPECT_FALSE(w->Barra_Mini_Player->Visible());
  // The tooltip names what the next click does, so it reads "back" while the video is full.
  EXPECT_EQ(w->Botao_Player_Mini(4)->ToolTipText(), "back");

  // A resize keeps the pane over the whole window while the flag holds.
  w->resize(w->width() + 40, w->height() + 30);
  EXPECT_TRUE(w->Video_Tela_Cheia);
  EXPECT_EQ(w->Frame_Wmp->geometry(), w->rect());
  // The old size is put back first, since the geometries saved above hold only for that window
  // size.
  w->resize(w->width() - 40, w->height() - 30);

  w->Alternar_Tela_Cheia_Video();
  EXPECT_FALSE(w->Video_Tela_Cheia);
  EXPECT_EQ(w->Frame_Wmp->geometry(), normal);
  EXPECT_EQ(w->Close_Wmp->geometry(), closeNormal);
  EXPECT_EQ(w->Barra_Mini_Player->geometry(), miniNormal);
  EXPECT_EQ(w->Botao_Player_Mini(4)->ToolTipText(), "full");
}

TEST_F(Panes, HoverMarksTakenBack) {
  Form_Principal *w = start();
  // The first, one middle and the last label are marked, so a clearing loop that stops short at
  // either end is caught.
  for (int i : {0, 7, 20}) {
    QFont f = w->Label_Botao(i)->font();
    f.setUnderline(true);
    w->Label_Botao(i)->setFont(f);
  }
  w->Label_Titulo_Frame_Programas(2)->setCaption("Games");
  // The pointer moves from an action onto the action bar's background.
  WindowTest::hover(w->Barra_Botoes_Musica, {2, 12});
  // All 21 labels are checked, not just the three marked ones, so the hover may not underline
  // another one either.
  for (int i = 0; i <= 20; ++i) {
    EXPECT_FALSE(w->Label_Botao(i)->font().underline()) << i;
  }
  EXPECT_EQ(w->Label_Titulo_Frame_Programas(2)->Caption(), "");
}

} // namespace
