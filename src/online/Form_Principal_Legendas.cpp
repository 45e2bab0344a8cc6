// The subtitle search of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Pesquisar_Legendas() {}
