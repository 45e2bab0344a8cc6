// The App library page of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::connectAppLibraryEvents() {}
