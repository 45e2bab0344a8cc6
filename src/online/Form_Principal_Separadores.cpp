// The online tab strip and the shared song lists.
#include "shell/Form_Principal.h"

void Form_Principal::Label_Barra_Drive_Click(int) {}

void Form_Principal::Repor_Cores_Labels_Separadores() {}

void Form_Principal::Formatar_Grelha_Comunidade() {}
