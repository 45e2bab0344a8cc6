// The commands of the drop-down menus.
#include "shell/Form_Principal.h"

void Form_Principal::Menu_Ficheiro_Click(int) {}
