#include "library/Form_Importar.h"

#include "core/Module_Geral.h"
#include "shell/Form_Principal.h"

Form_Importar::Form_Importar() {
  setObjectName("Form_Importar");
}

void Form_Importar::Show() {
  Module_Geral::Importar_Media = false;
  Form_Principal::instance()->Show();
  Unload();
}
