// The transport of the main window: play, pause, next, previous, stop.
#include "shell/Form_Principal.h"

void Form_Principal::Tocar_Media() {}

void Form_Principal::Botao_Play_Click() {}

void Form_Principal::Botao_Pausa_Click() {}

void Form_Principal::Botao_Seguinte_Click() {}

void Form_Principal::Botao_Antes_Click() {}

void Form_Principal::Parar_o_Player() {}

void Form_Principal::relocatePlayingRow() {}

void Form_Principal::connectPlaybackEvents() {}
