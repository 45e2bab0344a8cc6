// The sidebar: its sections inside Frame_Separadores and its topics' highlight.
#include "shell/Form_Principal.h"

void Form_Principal::Ajustar_Separadores_Barra_Lateral() {}

void Form_Principal::Repor_a_Cor_Dos_Topicos() {}
