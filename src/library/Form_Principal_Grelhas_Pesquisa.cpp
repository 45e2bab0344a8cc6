// The browse grids by artist, genre and album.
#include "shell/Form_Principal.h"

void Form_Principal::Formatar_Grelha_Artista() {}

void Form_Principal::Formatar_Grelha_Genero() {}

void Form_Principal::Formatar_Grelha_Album() {}

void Form_Principal::Carregar_Grelha_Artista() {}

void Form_Principal::Carregar_Grelha_Genero() {}

void Form_Principal::Carregar_Grelha_Album() {}
