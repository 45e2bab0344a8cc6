// The skinned menu bar and its drop-down menus.
#include "shell/Form_Principal.h"

void Form_Principal::Ocultar_menus() {}

void Form_Principal::Carregar_Menu_Ficheiro() {}

void Form_Principal::Carregar_Menu_Editar() {}

void Form_Principal::Carregar_Menu_Ver() {}

void Form_Principal::Carregar_Menu_Controlos() {}

void Form_Principal::Carregar_Menu_Ferramentas() {}

void Form_Principal::Carregar_Menu_Ajuda() {}

void Form_Principal::Ajustar_Menus() {}

void Form_Principal::recaptionMenuItems() {}

void Form_Principal::connectNavigationEvents() {}
