/*
 * Gives desenhar, declared in the shell's Kit.h, its empty body.
 */
#include "shell/Kit.h"

void desenhar() {}
