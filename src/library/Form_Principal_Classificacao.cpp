// The rating stars of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Verificar_Classificacao() {}
