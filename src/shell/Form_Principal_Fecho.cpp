// The main window's shut-down.
#include "shell/Form_Principal.h"

void Form_Principal::Botao_Fechar_Click() {
  Hide();
  Unload();
  Form::End();
}
