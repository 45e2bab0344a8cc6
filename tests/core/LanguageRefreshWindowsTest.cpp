// The language refresh reaches all nineteen windows, each through its own call.
#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "core/WindowHooks.h"
#include "platform/forms/Form.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Gives the single entries and the whole refresh an empty start, so that a window found afterwards
// was made by the call under test.
void unloadAll() {
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  WindowTest::settle();
}

// Class names from the meta-object, the same form the entries and the expected list use, so plain
// string comparison works.
QStringList loaded() {
  QStringList names;
  for (const Form *f : Form::loadedForms()) {
    names << QLatin1String(f->metaObject()->className());
  }
  return names;
}

// Runs the entries singly as well as together, because after a whole refresh a window created as a
// side effect of another entry could not be told from one made by its own.
TEST(LanguageRefreshWindows, EveryWindowIsCalledAndLoadedByItsOwnEntry) {
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  folder.write("Options/Properties.ini", "[Settings]\r\nLanguage=English\r\n");
  unloadAll();

  const QStringList all = {"Form_Actualizar_Biblioteca",
                           "Form_Adicionar",
                           "Form_Atributos",
                           "Form_Criar",
                           "Form_Download",
                           "Form_Legendas",
                           "Form_Lista",
                           "Form_Login",
                           "Form_Mensagem",
                           "Form_Mini_Player",
                           "Form_Perfil",
                           "Form_PopUp",
                           "Form_Preferencias",
                           "Form_Principal",
                           "Form_Recuperar_Conta",
                           "Form_Reportar_Erro",
                           "Form_Sobre",
                           "Form_Tag",
                           "Form_Wmp"};
  // Stops the test if the list differs, since the last loops rely on these names.
  ASSERT_EQ(Module_Geral::languageRefreshWindows(), all);

  // Each entry, run alone from no window at all, makes its own window.
  for (const WindowHooks::LanguageWindow &entry : WindowHooks::languageWindows()) {
    SCOPED_TRACE(entry.name.toStdString());
    unloadAll();
    entry.Carregar_Idioma();
    EXPECT_TRUE(loaded().contains(entry.name)) << loaded().join(", ").toStdString();
  }

  // The whole refresh leaves every one of them made, hidden.
  unloadAll();
  Module_Geral::Actualizar_Idioma_Janelas();
  for (const QString &name : all) {
    EXPECT_TRUE(loaded().contains(name)) << name.toStdString();
  }
  // Looks at all loaded forms, so a window beyond the nineteen would also fail if it were showing.
  for (const Form *f : Form::loadedForms()) {
    EXPECT_FALSE(f->isVisible()) << f->metaObject()->className();
  }
  // Done while the local folder still exists; it is destroyed when the test returns.
  unloadAll();
}

} // namespace
