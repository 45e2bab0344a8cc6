/*
 * Sets up a side window around one grid, paints it from the skin and passes what the user picks in
 * it to the main window. The grid's rows are filled from outside, by the compact player, and a
 * choice travels back as a bare row number. A click or a cell change moves the playing grid to
 * that row, and a double-click then plays whatever row is current there. Closing by button or by
 * Escape also resets the colour of the compact player's playlist label, because that colour is the
 * toggle's state.
 */
#include "playback/Form_Lista.h"

#include "core/Form_Skin.h"
#include "platform/forms/Keys.h"
#include "playback/Form_Mini_Player.h"
#include "playback/SideWindow.h"
#include "shell/Form_Principal.h"

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Packs red into the lowest byte, green into the next and blue above them, so pure red gives 255
// and pure blue 16711680. Alpha is dropped.
int colorValue(const QColor &c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

Form_Lista::Form_Lista() : SkinnedForm(0) {
  setObjectName("Form_Lista");
  Fundo_Barra_Player = SideWindow::setUp(this, 6615, 3780, QStringLiteral("Lista"));
  // Laid out, never shown.
  Shape_Contorno->hide();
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
  SideWindow::load(this);
}

void Form_Lista::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Lista::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode != Keys::Escape) {
    return;
  }
  // KeyCode is a reference, so the zero reaches the caller as well.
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
  const QRect conteudo = SideWindow::layOut(this, Fundo_Barra_Player);
  Shape_Contorno->setGeometry(0, 0, ScaleWidth(), ScaleHeight());
  Grelha_Lista_Em_Reproducao->setGeometry(conteudo);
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
  SideWindow::loadLanguage(this, "Playlist");
}

void Form_Lista::Grelha_Lista_Em_Reproducao_Click() {
  // The same row of the playing grid, selected to its last column; nothing plays.
  // The compact player's moves of this list raise no EnterCell, so they never
  // come back here.
  Form_Principal *principal = Form_Principal::instance();
  FlexGrid *reproduzida = principal->Grelha_Reproduzida;
  if (reproduzida == nullptr) {
    return;
  }
  // Only the index is carried over, which works because the snapshot copies the header and each
  // row in the same order: row 3 here is row 3 there.
  principal->moveCurrentRow(reproduzida, Grelha_Lista_Em_Reproducao->Row());
  reproduzida->setColSel(reproduzida->Cols() - 1);
}

void Form_Lista::Grelha_Lista_Em_Reproducao_DblClick() {
  // The header counts as a row, so fewer than two rows means there is no track to play.
  if (Grelha_Lista_Em_Reproducao->Rows() < 2) {
    return;
  }
  // No row is passed along: the call relies on the click handler having already moved the playing
  // grid.
  Form_Principal::instance()->Reproduzir_Musica_da_Grelha();
}

// Hides the window, where Escape unloads it; both turn the toggle's colour off.
void Form_Lista::Botao_Fechar_Click() {
  Hide();
  Form_Mini_Player::instance()->Label_Lista->setForeColor(skin()->color("Cor_Label_Barra_Visor"));
}
