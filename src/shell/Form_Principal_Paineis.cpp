// The central panes of the main window, the view options, the hover effects and
// the full-window video pane.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "startup/Form_Preferencias.h"

#include <cmath>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// An array may have gaps between its bounds, so each index is tested before it is used.
template <class T> void hideAll(ControlArray<T> &array) {
  for (int i = array.LBound(); i <= array.UBound(); ++i) {
    if (array.exists(i)) {
      array(i)->hide();
    }
  }
}

} // namespace

// Clears the centre before another pane is shown. The playing list and the artist, album and genre
// grids, which Carregar_Skin also colours, are not hidden here. The pointers are used unchecked,
// so the pages must have been built.
void Form_Principal::Ocultar_Frame_Central() {
  for (FlexGrid *g :
       {Grelha_Musica, Grelha_Filmes, Grelha_Radio, Grelha_Contactos, Grelha_Eventos,
        Grelha_Mensagens, Grelha_Ficheiros, Grelha_Recentes, Grelha_Favoritos, Grelha_Comunidade,
        Grelha_Amigos, Grelha_Minha_Musica, Grelha_Loja, Grelha_Listas}) {
    g->hide();
  }
  for (QWidget *w : {Frame_Programas, Frame_Perfil, Frame_My_Drive, Frame_Music_Link}) {
    w->hide();
  }
  hideAll(Label_Botao);
  Imagem_Votar->hide();
}

void Form_Principal::Ocultar_Objectos() {
  Ocultar_Frame_Central();
  // The casts give the list one element type; a braced list of different pointer types would not
  // compile.
  for (QWidget *w :
       {static_cast<QWidget *>(Barra_Drive), static_cast<QWidget *>(Botao_Legendas),
        static_cast<QWidget *>(Barra_Mini_Player), static_cast<QWidget *>(Barra_Botoes_Musica),
        static_cast<QWidget *>(Barra_Lateral), static_cast<QWidget *>(Frame_Album),
        static_cast<QWidget *>(Frame_Wmp), static_cast<QWidget *>(Barra_Playlist),
        static_cast<QWidget *>(Frame_My_Drive)}) {
    w->hide();
  }
  hideAll(Label_Botao);
  Botao_Actualizar_Programa->hide();
  hideAll(Estrela);
  hideAll(Icon_Visao);
  hideAll(Botao_Barra_Drive);
  hideAll(Label_Barra_Drive);
}

void Form_Principal::Verificar_Opcoes_do_Programa() {
  Form_Preferencias *preferencias = Form_Preferencias::instance();
  // Each icon offers the opposite of what shows.
  const bool lista = preferencias->Check_Ver_Playlist->Value() != 0;
  // Carregar_Skin chooses the picture of icon 5 from whether this bar is hidden, and that of icon
  // 3 from Frame_Capa, so each pane and its icon must change together.
  Barra_Playlist->setVisible(lista);
  Icon_Barra_Informacoes(5)->setToolTipText(lista ? Icon_Playlist_Hide : Icon_Playlist_View);
  Icon_Barra_Informacoes(5)->setPicture(
      skin()->picture(lista ? "Button_Playlist_Hide_Normal" : "Button_Playlist_View_Normal"));
  Menu_Check(1)->setVisible(lista);

  const bool capa = preferencias->Check_Ver_Capa->Value() != 0;
  Frame_Capa->setVisible(capa);
  Icon_Barra_Informacoes(3)->setToolTipText(capa ? Icon_Cover_Hide : Icon_Cover_View);
  Icon_Barra_Informacoes(3)->setPicture(
      skin()->picture(capa ? "Button_Cover_Hide_Normal" : "Button_Cover_View_Normal"));
  Menu_Check(0)->setVisible(capa);
}

void Form_Principal::Repor_Objectos() {
  for (int i = Label_Botao.LBound(); i <= Label_Botao.UBound(); ++i) {
    // An index in a gap gives a null pointer. Only underlined labels get a new font, so the rest
    // are not touched.
    if (Label *l = Label_Botao(i); l != nullptr && l->font().underline()) {
      QFont f = l->font();
      f.setUnderline(false);
      l->setFont(f);
    }
  }
  if (Label *titulo = Label_Titulo_Frame_Programas(2)) {
    titulo->setCaption(QString());
  }
}

void Form_Principal::placeVideoPane(bool full) {
  if (full) {
    Frame_Wmp->setGeometry(0, 0, width(), height());
  } else {
    Frame_Wmp->setGeometry(1, Barra_Lateral->y(), width() - 2, Barra_Lateral->height());
  }
  Wmp->setGeometry(0, 0, Frame_Wmp->width(), Frame_Wmp->height());
  // The mini player is left hidden after every placement; showing it again is up to the caller.
  Barra_Mini_Player->hide();
  // The size must be set first, because the position below is worked out from the bar's width and
  // height.
  Barra_Mini_Player->resize(skin()->pictureSize("Fundo_Barra_Mini_Player"));
  // Puts the bar 50 pixels above the pane's lower edge. With a pane at y 100, 500 high, and a bar
  // of 60, the top is 500 + 100 - 60 - 50 = 490. In full view the height of the status bar is
  // taken off as well.
  int topo = Frame_Wmp->height() + Frame_Wmp->y() - Barra_Mini_Player->height() - 50;
  if (full) {
    topo -= Barra_Informacoes->height();
  }
  Barra_Mini_Player->move((Frame_Wmp->width() - Barra_Mini_Player->width()) / 2, topo);
  Close_Wmp->move(width() - Close_Wmp->width() - 10, full ? 0 : Frame_Wmp->y());
}

void Form_Principal::Alternar_Tela_Cheia_Video() {
  // The new state is kept apart until the pane has been placed, and the member changes only then.
  // The button afterwards offers the way back.
  const bool cheia = !Video_Tela_Cheia;
  placeVideoPane(cheia);
  Video_Tela_Cheia = cheia;
  Botao_Player_Mini(4)->setPicture(
      skin()->picture(cheia ? "Icon_FullScreen_Off" : "Icon_FullScreen_On"));
  Botao_Player_Mini(4)->setToolTipText(cheia ? Button_Fullscreen_Off : Button_Fullscreen_On);
}
