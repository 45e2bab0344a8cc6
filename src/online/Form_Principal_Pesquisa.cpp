// The music-link search and the music-link grids' layout.
#include "shell/Form_Principal.h"

void Form_Principal::Formatar_Grelha(FlexGrid *) {}

void Form_Principal::Botao_Pesquisar_Click() {}

void Form_Principal::Carregar_Resultado_Pesquisa_Musica(const QString &) {}

bool Form_Principal::searchMusicLinks(const QString &) {
  return false;
}
