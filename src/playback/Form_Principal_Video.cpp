// The video pane of the main window, its mini transport bar, the title label of
// the player bar and the online subtitles button.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"

#include <stdexcept>

void Form_Principal::Ver_Tela_de_Video() {
  Frame_Wmp->show();
  Botao_Legendas->show();
  for (int i = Estrela.LBound(); i <= Estrela.UBound(); ++i) {
    if (Estrela.exists(i)) {
      Estrela(i)->show();
    }
  }
  Barra_Mini_Player->show();
  Close_Wmp->show();
  Barra_Actualizar->hide();
}

void Form_Principal::Close_Wmp_Click() {
  try {
    Ocultar_menus();
    Frame_Wmp->hide();
    Close_Wmp->hide();
    Barra_Mini_Player->hide();
    if (Grelha_Reproduzida == nullptr) {
      throw std::logic_error("no playing grid");
    }
    Grelha_Reproduzida->show();
    // A movie waits for the pane; anything else plays on unseen.
    if (Grelha_Reproduzida == Grelha_Filmes) {
      Botao_Pausa_Click();
    }
  } catch (...) {
    Label_Topico_Musica_Click();
  }
}

void Form_Principal::Close_Wmp_MouseMove() {
  Barra_Mini_Player->hide();
}

void Form_Principal::Botao_Player_Mini_Click(int Index) {
  switch (Index) {
  case 0:
    Botao_Antes_Click();
    break;
  case 1:
    Botao_Play_Click();
    break;
  case 2:
    Botao_Pausa_Click();
    break;
  case 3:
    Botao_Seguinte_Click();
    break;
  case 4:
    Alternar_Tela_Cheia_Video();
    break;
  default:
    break;
  }
}

void Form_Principal::Label_Faixa_Click() {
  Ocultar_menus();
}

void Form_Principal::Label_Faixa_MouseMove() {
  // A title cut off by the label's width can be read in full.
  if (!Label_Faixa->Caption().isEmpty()) {
    Label_Faixa->setToolTipText(Label_Faixa->Caption());
  }
}

void Form_Principal::Label_Legendas_Click() {
  Pesquisar_Legendas();
}

void Form_Principal::Label_Legendas_MouseDown() {
  Botao_Legendas->setPicture(Form_Skin::instance()->picture("Button_Menu_Down"));
  Icon_Legendas->setPicture(Form_Skin::instance()->picture("Icon_Subtitles_Down"));
}

void Form_Principal::Label_Legendas_MouseUp() {
  Botao_Legendas->setPicture(Form_Skin::instance()->picture("Button_Menu_Normal"));
  Icon_Legendas->setPicture(Form_Skin::instance()->picture("Icon_Subtitles_Normal"));
}

void Form_Principal::connectVideoPaneEvents() {
  connectGuarded(Close_Wmp, &Control::Click, this, &Form_Principal::Close_Wmp_Click);
  connectGuarded(Close_Wmp, &Control::MouseMove, this, &Form_Principal::Close_Wmp_MouseMove);
  for (int i = Botao_Player_Mini.LBound(); i <= Botao_Player_Mini.UBound(); ++i) {
    if (Botao_Player_Mini.exists(i)) {
      connectGuarded(Botao_Player_Mini(i), &Control::Click, this,
                     [this, i] { Botao_Player_Mini_Click(i); });
    }
  }
  connectGuarded(Label_Faixa, &Control::Click, this, &Form_Principal::Label_Faixa_Click);
  connectGuarded(Label_Faixa, &Control::MouseMove, this, &Form_Principal::Label_Faixa_MouseMove);
  // The button and its caption both search; the button's press pictures are the
  // chrome's, the caption's are these.
  connectGuarded(Botao_Legendas, &Control::Click, this, &Form_Principal::Label_Legendas_Click);
  connectGuarded(Label_Legendas, &Control::Click, this, &Form_Principal::Label_Legendas_Click);
  connectGuarded(Label_Legendas, &Control::MouseDown, this,
                 &Form_Principal::Label_Legendas_MouseDown);
  connectGuarded(Label_Legendas, &Control::MouseUp, this, &Form_Principal::Label_Legendas_MouseUp);
}
