#include "shell/Form_Principal.h"

Form_Principal::Form_Principal()
    : Fundo_Frame_Music_Link(new Image(this, "Fundo_Frame_Music_Link")) {
  setObjectName("Form_Principal");
  Fundo_Frame_Music_Link->setStretch(true);
  Fundo_Frame_Music_Link->hide();
}

void Form_Principal::Botao_Fechar_Click() {
  Hide();
  Unload();
  Form::End();
}
