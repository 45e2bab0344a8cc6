#include "startup/Start.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"

namespace Module_Geral {

Janela_Inicial Escolher_Janela_Inicial() {
  const QString instalado = Module_INI::Ler_INI("Settings", "Installed_Program", Ficheiro_Propriedades);
  return instalado == "False" ? Janela_Inicial::Setup : Janela_Inicial::Instalar;
}

void Main() {
  Ficheiro_Propriedades = Caminho_Propriedades();
  Importar_Media = true;
  switch (Escolher_Janela_Inicial()) {
  case Janela_Inicial::Setup:
    // The first-run window opens here.
    break;
  case Janela_Inicial::Instalar:
    // The component window opens here.
    break;
  }
}

} // namespace Module_Geral
