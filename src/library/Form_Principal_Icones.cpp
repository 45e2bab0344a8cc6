// The status-bar icons and the view-mode icons of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Icon_Barra_Informacoes_Click(int) {}

void Form_Principal::Icon_Visao_Click(int) {}
