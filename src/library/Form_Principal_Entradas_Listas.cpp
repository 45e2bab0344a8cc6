// The playlist entries of the sidebar.
#include "shell/Form_Principal.h"

void Form_Principal::Carregar_Listas() {}
