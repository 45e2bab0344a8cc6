// The music and movie grids of the main window: layouts, fills, the counter,
// the play action and the grids' events.
#include "shell/Form_Principal.h"

void Form_Principal::Carregar_Grelhas() {}

void Form_Principal::Carregar_Grelha_Musica() {}

void Form_Principal::Carregar_Grelha_Filmes() {}

void Form_Principal::Formatar_Grelha_Musica(FlexGrid *) {}

void Form_Principal::Formatar_Grelha_Filmes() {}

void Form_Principal::Verificar_Contador() {}

void Form_Principal::Reproduzir_Musica_da_Grelha() {}

void Form_Principal::connectGridEvents() {}
