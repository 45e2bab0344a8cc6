#include "playback/Form_Lista.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "playback/Form_Mini_Player.h"
#include "shell/Form_Principal.h"

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QFont windowFont(bool bold = false) {
  QFont f;
  f.setFamilies({"Verdana", "DejaVu Sans"});
  f.setPointSizeF(8.25);
  f.setBold(bold);
  return f;
}

int colorValue(const QColor &c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

Form_Lista::Form_Lista() : SkinnedForm(0) {
  setObjectName("Form_Lista");
  // No task-bar entry.
  setWindowFlag(Qt::Tool);
  setFont(windowFont());
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
  setPalette(paleta);
  resize(6615 / 15, 3780 / 15);
  Barra_ControlBox->setBackColor(QColor(0x2A, 0x2A, 0x2A));
  Label_Titulo->setFont(windowFont(true));
  Label_Titulo->setCaption(QStringLiteral("Lista"));
  Botao_Fechar->setToolTipText(QStringLiteral("Fechar"));
  // Laid out, never shown.
  Shape_Contorno->setBorderColor(QColor(0x21, 0x21, 0x21));
  Shape_Contorno->hide();

  Fundo_Barra_Player = new Image(this, "Fundo_Barra_Player");
  Fundo_Barra_Player->setEnabled(false);
  Fundo_Barra_Player->setAttribute(Qt::WA_TransparentForMouseEvents);
  Grelha_Lista_Em_Reproducao = new FlexGrid(this, "Grelha_Lista_Em_Reproducao");
  connectEvents();
}

void Form_Lista::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Lista::Botao_Fechar_Click);
  FlexGrid *grelha = Grelha_Lista_Em_Reproducao;
  connectGuarded(grelha, &FlexGrid::Click, this, &Form_Lista::Grelha_Lista_Em_Reproducao_Click);
  connectGuarded(grelha, &FlexGrid::EnterCell, this, &Form_Lista::Grelha_Lista_Em_Reproducao_Click);
  connectGuarded(grelha, &FlexGrid::DblClick, this,
                 &Form_Lista::Grelha_Lista_Em_Reproducao_DblClick);
}

void Form_Lista::Form_Load() {
  // The compact player's size.
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  setHeight(compacto->Height());
  setWidth(compacto->Width());
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
}

void Form_Lista::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Lista::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode != Keys::Escape) {
    return;
  }
  KeyCode = 0;
  // The compact player's toggle goes off with the window, so that its next click
  // opens the list again.
  if (Form_Mini_Player::exists()) {
    Form_Mini_Player::instance()->Label_Lista->setForeColor(skin()->color("Cor_Label_Barra_Visor"));
  }
  Unload();
}

void Form_Lista::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  Module_Geral::Desenhar_Janela(this, false, false, false, false);
  Shape_Contorno->setGeometry(0, 0, ScaleWidth(), ScaleHeight());
  const int topo = Barra_ControlBox->height() + Barra_ControlBox->y();
  Fundo_Barra_Player->setStretch(true);
  Fundo_Barra_Player->setGeometry(0, topo, ScaleWidth(),
                                  ScaleHeight() - Barra_ControlBox->height());
  Grelha_Lista_Em_Reproducao->setGeometry(5, topo, Barra_ControlBox->width() - 10,
                                          ScaleHeight() - Barra_ControlBox->height() - 2 - 5);
  Shape_Contorno->setGeometry(0, Shape_Contorno->y(), ScaleWidth() - 1, Shape_Contorno->height());
}

void Form_Lista::Carregar_Skin() {
  skinChrome();
  FlexGrid *g = Grelha_Lista_Em_Reproducao;
  g->setBackColor(colorValue(skin()->color("Cor_Grid_BackColor")));
  g->setBackColorBkg(colorValue(skin()->color("Cor_Grid_BackColorBkg")));
  g->setBackColorFixed(colorValue(skin()->color("Cor_Grid_BackColorFixed")));
  g->setBackColorSel(colorValue(skin()->color("Cor_Grid_BackColorSel")));
  g->setForeColor(colorValue(skin()->color("Cor_Grid_ForeColor")));
  g->setForeColorFixed(colorValue(skin()->color("Cor_Grid_ForeColorFixed")));
  g->setForeColorSel(colorValue(skin()->color("Cor_Grid_ForeColorSel")));
  g->setGridColor(colorValue(skin()->color("Cor_Grid_Color")));
  g->setGridColorFixed(colorValue(skin()->color("Cor_Grid_ColorFixed")));
  Fundo_Barra_Player->setPicture(skin()->picture("Fundo_Mini_Player"));
}

void Form_Lista::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  Label_Titulo->setCaption(Module_Geral::languageText("Playlist", "Title"));
  Botao_Fechar->setToolTipText(Module_Geral::languageText("Playlist", "Button_Close"));
}

void Form_Lista::Grelha_Lista_Em_Reproducao_Click() {
  // The same row of the playing grid, selected to its last column; nothing plays.
  FlexGrid *reproduzida = Form_Principal::instance()->Grelha_Reproduzida;
  if (reproduzida == nullptr) {
    return;
  }
  reproduzida->setRow(Grelha_Lista_Em_Reproducao->Row());
  reproduzida->setColSel(reproduzida->Cols() - 1);
}

void Form_Lista::Grelha_Lista_Em_Reproducao_DblClick() {
  if (Grelha_Lista_Em_Reproducao->Rows() < 2) {
    return;
  }
  Form_Principal::instance()->Reproduzir_Musica_da_Grelha();
}

void Form_Lista::Botao_Fechar_Click() {
  Hide();
  Form_Mini_Player::instance()->Label_Lista->setForeColor(skin()->color("Cor_Label_Barra_Visor"));
}
