// Volume and mute of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Verificar_Volume() {}

void Form_Principal::Botao_Mudo_Click() {}
