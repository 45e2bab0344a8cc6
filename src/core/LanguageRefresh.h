#pragma once

#include <QStringList>

namespace Module_Geral {

// Puts the texts of the language now named by the preferences window on every
// window: each window's Carregar_Idioma, in a fixed order (a window that is not
// loaded is loaded hidden by its call and stays loaded), then what the window
// library does at the end (WindowHooks::languageRefreshEnd). Qt's own texts (the
// common dialogs) follow the language too.
void Actualizar_Idioma_Janelas();

// The windows the refresh reaches, in its order (the list the window library gives,
// see installWindows).
QStringList languageRefreshWindows();

} // namespace Module_Geral
