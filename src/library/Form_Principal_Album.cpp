// The album strip of the main window and the cover drawing.
#include "shell/Form_Principal.h"

void Form_Principal::Criar_Album_Musica() {}

void Form_Principal::Apagar_Album_Musica() {}

void Form_Principal::Desenhar_Capa_Ajustada(PictureBox *) {}

void Form_Principal::connectStripAndIconEvents() {}
