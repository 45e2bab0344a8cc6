#include "shell/Form_Principal.h"

Form_Principal::Form_Principal() {
  setObjectName("Form_Principal");
}

void Form_Principal::Botao_Fechar_Click() {
  Hide();
  Unload();
  Form::End();
}
