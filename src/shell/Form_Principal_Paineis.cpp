// The central panes of the main window, their hover effects and the full-window
// video pane.
#include "shell/Form_Principal.h"

void Form_Principal::Ocultar_Frame_Central() {}

void Form_Principal::Ocultar_Objectos() {}

void Form_Principal::Repor_Objectos() {}

void Form_Principal::Alternar_Tela_Cheia_Video() {}
