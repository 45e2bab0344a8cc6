// The player bar's search box (the filter of the music and movie grids, and the song
// search on the online pages) and the Music link page's search box.
#include "library/Form_Principal_Biblioteca.h"
#include "library/LibraryStatements.h"
#include "platform/forms/Keys.h"
#include "shell/Form_Principal.h"

#include <algorithm>

using namespace LibraryWindow;

void Form_Principal::Text_Pesquisar_Musica_Change() {
  const QString text = Text_Pesquisar_Musica->Text();
  // Every change filters, even after a text that matched nothing.
  if (Grelha_Visivel != nullptr &&
      (Grelha_Visivel == Grelha_Musica || Grelha_Visivel == Grelha_Filmes)) {
    Texto_Filtro = text;
    Text_Filtro();
  }
  if (text.isEmpty()) {
    Menu_Ficheiro_Click(1);
  }
}

void Form_Principal::Text_Pesquisar_Musica_Click() {
  Ocultar_menus();
}

void Form_Principal::Text_Filtro() {
  const bool music = Grelha_Visivel == Grelha_Musica;
  if (Grelha_Visivel == nullptr || (!music && Grelha_Visivel != Grelha_Filmes) ||
      !libraryOpen(*this)) {
    return;
  }
  try {
    if (music) {
      Verifica_Rs_Musica();
      LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, Texto_Filtro);
    } else {
      Verifica_Rs_Filmes();
      LibraryStatements::openMovieFilter(Rs_Filmes, Cnn_Biblioteca, Texto_Filtro);
    }
  } catch (const Db::Error &e) {
    showError(e);
    return;
  }
  if (music) {
    Carregar_Grelha_Musica();
  } else {
    Carregar_Grelha_Filmes();
  }
}

void Form_Principal::Text_Pesquisar_Musica_KeyDown(int &KeyCode, int) {
  if (KeyCode != Keys::Return) {
    return;
  }
  // Only while an online song page shows.
  const QWidget *const pages[] = {Grelha_Favoritos, Grelha_Recentes, Grelha_Minha_Musica,
                                  Grelha_Loja, Frame_Music_Link};
  if (std::none_of(std::begin(pages), std::end(pages),
                   [](const QWidget *w) { return !w->isHidden(); })) {
    return;
  }
  KeyCode = 0;
  const QString text = Text_Pesquisar_Musica->Text();
  if (text.trimmed().isEmpty()) {
    return;
  }
  if (searchMusicLinks(text)) {
    Text_Pesquisar_Musica->setText(QString());
  }
}

void Form_Principal::Text_Pesquisar_GotFocus() {
  if (Text_Pesquisar->Text() == Text_Search_Music) {
    Text_Pesquisar->setText(QString());
  }
}

void Form_Principal::Text_Pesquisar_LostFocus() {
  Text_Pesquisar->setText(Text_Search_Music);
}

void Form_Principal::Text_Pesquisar_KeyPress(int &KeyAscii) {
  if (KeyAscii == Keys::Return) {
    KeyAscii = 0;
    Botao_Pesquisar_Click();
  }
}
