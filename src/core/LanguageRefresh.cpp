/*
 * Walks the window library's language list in its order, to refresh each window's texts or to
 * return the names.
 */
#include "core/LanguageRefresh.h"

#include "core/QtLanguage.h"
#include "core/WindowHooks.h"

namespace Module_Geral {

void Actualizar_Idioma_Janelas() {
  for (const WindowHooks::LanguageWindow &j : WindowHooks::languageWindows()) {
    j.Carregar_Idioma();
  }
  // Without a current language Qt's texts stay as they are; the end step runs either way.
  if (const std::optional<QString> lingua = WindowHooks::currentLanguage()) {
    loadQtLanguage(*lingua);
  }
  WindowHooks::languageRefreshEnd();
}

QStringList languageRefreshWindows() {
  QStringList nomes;
  for (const WindowHooks::LanguageWindow &j : WindowHooks::languageWindows()) {
    nomes << j.name;
  }
  return nomes;
}

} // namespace Module_Geral
