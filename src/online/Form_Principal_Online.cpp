// The events of the online pages of the main window.
#include "shell/Form_Principal.h"

void Form_Principal::connectOnlineEvents() {}
