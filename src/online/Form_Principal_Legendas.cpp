// The subtitle search of the main window. The subtitle button's click is the video
// pane's, and the playback a saved subtitle restarts is the transport's.
#include "shell/Form_Principal.h"

#include "online/Form_Legendas.h"

void Form_Principal::Pesquisar_Legendas() {
  Form_Legendas::searchFor(*Grelha_Filmes);
}
