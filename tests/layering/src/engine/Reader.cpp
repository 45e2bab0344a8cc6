/*
 * Defines ler as an empty function; the bare "Kit.h" finds the engine's header beside it, the
 * prefixed one the shell's.
 */
#include "engine/Reader.h"

#include "Kit.h"
#include "shell/Form_Janela.h"
#include "shell/Kit.h"

void ler() {}
