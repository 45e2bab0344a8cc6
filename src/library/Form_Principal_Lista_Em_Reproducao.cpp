// The now-playing list, the open playlist and the favourites.
#include "shell/Form_Principal.h"

void Form_Principal::Actualizar_Lista() {}
