// The sidebar's sections inside Frame_Separadores, stacked by the menus and
// navigation code.
#include "shell/Form_Principal.h"

void Form_Principal::Ajustar_Separadores_Barra_Lateral() {}
