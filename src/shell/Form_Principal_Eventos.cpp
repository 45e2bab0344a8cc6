// The events of the main window's chrome and bars.
#include "shell/Form_Principal.h"

void Form_Principal::connectShellEvents() {}
