// The video pane of the main window and its mini transport bar.
#include "shell/Form_Principal.h"

void Form_Principal::Ver_Tela_de_Video() {}

void Form_Principal::Close_Wmp_Click() {}

void Form_Principal::connectVideoPaneEvents() {}
