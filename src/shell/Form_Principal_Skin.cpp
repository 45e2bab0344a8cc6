// The skin of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Carregar_Skin() {}

void Form_Principal::Personalizar_Grid(FlexGrid *) {}

void Form_Principal::applyWallpaper() {}
