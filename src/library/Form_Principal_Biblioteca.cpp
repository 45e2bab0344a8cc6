// The library database of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::Conectar_a_Base_de_Dados() {}

void Form_Principal::Verifica_Rs_Musica() {}

void Form_Principal::Verifica_Rs_Filmes() {}
