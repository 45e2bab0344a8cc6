/*
 * Defines escrever as an empty function; angle brackets look up both shell headers on the include
 * path only.
 */
#include <shell/Form_Janela.h>
#include <shell/Kit.h>

void escrever() {}
