// The internet radio stations.
#include "shell/Form_Principal.h"

void Form_Principal::Carregar_Estacoes_Radio() {}
