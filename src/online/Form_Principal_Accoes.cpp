// The action bar and the removal of a row.
#include "shell/Form_Principal.h"

void Form_Principal::Label_Botao_Click(int) {}

void Form_Principal::Remover_Item_Selecionado() {}
