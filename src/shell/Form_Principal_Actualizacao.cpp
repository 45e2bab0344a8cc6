// The update check of the main window and its bar.
#include "shell/Form_Principal.h"

void Form_Principal::Verificar_Actualizacoes(std::function<void()>) {}
