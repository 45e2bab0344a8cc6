// The notification-area icon of the main window and the tray pop-up's track.
#include "shell/Form_Principal.h"

void Form_Principal::pichook_MouseMove(int) {}

void Form_Principal::Remover_Tray_Icon() {}

void Form_Principal::Mostrar_Faixa_Musica_Formulario_Popup() {}
