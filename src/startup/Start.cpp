#include "startup/Start.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Setup.h"

namespace Module_Geral {

Janela_Inicial Escolher_Janela_Inicial() {
  const QString instalado =
      Module_INI::Ler_INI("Settings", "Installed_Program", Ficheiro_Propriedades);
  return instalado == "False" ? Janela_Inicial::Setup : Janela_Inicial::Instalar;
}

void Main() {
  Ficheiro_Propriedades = Caminho_Propriedades();
  Importar_Media = true;
  switch (Escolher_Janela_Inicial()) {
  case Janela_Inicial::Setup:
    Form_Setup::instance()->Show();
    break;
  case Janela_Inicial::Instalar:
    // It shows itself only when a component is missing.
    Form_Instalar::instance();
    break;
  }
}

} // namespace Module_Geral
