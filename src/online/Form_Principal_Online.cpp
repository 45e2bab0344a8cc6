// The events of the online pages of the main window, and what its online members
// share.
#include "online/Form_Principal_Online.h"

#include "account/Form_Perfil.h"
#include "shell/Form_Principal.h"

namespace OnlinePage {

QString loggedInUser() {
  // exists() is asked first, so looking up the name does not need to create the profile window.
  return Form_Perfil::exists() ? Form_Perfil::instance()->Label_Utilizador->Caption() : QString();
}

QStringList shopHeaders(const Form_Principal &w) {
  // The position in the list decides the column: the first entry is the header of column 1.
  return {w.Idioma_Grid_Loja_Col_1, w.Idioma_Grid_Loja_Col_2, w.Idioma_Grid_Loja_Col_3,
          w.Idioma_Grid_Loja_Col_4};
}

QStringList communityHeaders(const Form_Principal &w) {
  return {w.Grid_Community_Col_1, w.Grid_Community_Col_2, w.Grid_Community_Col_3,
          w.Grid_Community_Col_4, w.Grid_Community_Col_5, w.Grid_Community_Col_6,
          w.Grid_Community_Col_7, w.Grid_Community_Col_8};
}

QColor openTabColour() {
  // The hexadecimal form has blue first: CB is 203, B5 is 181 and 34 is 52, given here as red 52,
  // green 181, blue 203.
  return QColor(52, 181, 203);
}

} // namespace OnlinePage

void Form_Principal::connectOnlineEvents() {
  // Tabs 3 to 14 are used without a null check, so all twelve labels must exist before this runs.
  // Each lambda copies i, because the loop variable is gone when the event arrives.
  for (int i = 3; i <= 14; ++i) {
    Label *separador = Label_Barra_Drive(i);
    connectGuarded(separador, &Control::Click, this, [this, i] { Label_Barra_Drive_Click(i); });
    connectGuarded(separador, &Control::MouseDown, this,
                   [this, i] { Label_Barra_Drive_MouseDown(i); });
    connectGuarded(separador, &Control::MouseUp, this, [this, i] { Label_Barra_Drive_MouseUp(i); });
  }
  for (int i = Label_Botao.LBound(); i <= Label_Botao.UBound(); ++i) {
    // An index between the bounds may have no label, hence the check; the event labels below are
    // treated alike.
    if (Label *accao = Label_Botao(i)) {
      connectGuarded(accao, &Control::Click, this, [this, i] { Label_Botao_Click(i); });
      connectGuarded(accao, &Control::MouseMove, this, [this, i] { Label_Botao_MouseMove(i); });
    }
  }
  connectGuarded(Botao_Pesquisar, &Control::Click, this, &Form_Principal::Botao_Pesquisar_Click);
  connectGuarded(Label_Mensagens, &Control::Click, this, &Form_Principal::Label_Mensagens_Click);
  connectGuarded(Label_Mensagens, &Control::MouseDown, this,
                 [this] { Label_Mensagens_MouseDown(); });
  connectGuarded(Label_Mensagens, &Control::MouseUp, this, [this] { Label_Mensagens_MouseUp(); });
  for (int i = Label_Evento.LBound(); i <= Label_Evento.UBound(); ++i) {
    if (Label *evento = Label_Evento(i)) {
      connectGuarded(evento, &Control::Click, this, [this, i] { Label_Evento_Click(i); });
    }
  }
  dressEventBox();
}
