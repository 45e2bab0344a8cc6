#include "shell/Form_Janela.h"
