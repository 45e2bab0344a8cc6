// The sidebar topics that switch the central page.
#include "shell/Form_Principal.h"

void Form_Principal::Label_Topico_Musica_Click() {}

void Form_Principal::Label_Topico_MusicLink_Click() {}

void Form_Principal::Label_Topico_Lista_DblClick(int) {}
