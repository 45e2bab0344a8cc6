/*
 * Defines dispor as an empty function; the bare "Kit.h" finds the shell's own header, beside this
 * source, first.
 */
#include "Kit.h"

void dispor() {}
