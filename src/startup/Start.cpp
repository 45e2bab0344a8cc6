#include "startup/Start.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/QtLanguage.h"
#include "core/SettingsFile.h"
#include "core/StartRefusal.h"
#include "library/LibraryFolder.h"
#include "library/LibraryReadAhead.h"
#include "platform/forms/Form.h"
#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Preferencias.h"
#include "startup/Form_Setup.h"

namespace Module_Geral {

FirstWindow firstWindow() {
  const QString instalado =
      Module_INI::Ler_INI("Settings", "Installed_Program", Ficheiro_Propriedades);
  return instalado == "False" ? FirstWindow::Setup : FirstWindow::Instalar;
}

void Main() {
  // What a writer that died left of the files it was replacing.
  for (const char *folder : {"Options", "Library", "Library/Playlist"}) {
    FileReplace::removeStaleSaves(ProgramFolder::file(QString::fromLatin1(folder)));
  }
  // A settings file that cannot be read, written where it is or put back as shipped is told,
  // and the program ends before any value of it is used or written back; the path is set once
  // it is fit. So is a library that cannot be written, before its database is opened: every
  // change of the session would be lost.
  StartRefusal::clear();
  Ficheiro_Propriedades.clear();
  if (!SettingsFile::prepare(settingsFile())) {
    Form::End();
    return;
  }
  if (LibraryFolder::tryWrite() != 0) {
    StartRefusal::refuse("Error_Library_Not_Writable", LibraryFolder::path());
    Form::End();
    return;
  }
  Importar_Media = true;
  loadQtLanguage(Module_INI::Ler_INI("Settings", "Language", Ficheiro_Propriedades));
  switch (firstWindow()) {
  case FirstWindow::Setup:
    Form_Setup::instance()->Show();
    break;
  case FirstWindow::Instalar:
    // The library is read while the first windows are made: the component check,
    // which shows itself only when a component is missing, hands the reads to the
    // main window it opens.
    Form_Instalar::instance(std::make_unique<LibraryReadAhead>(Form_Preferencias::keepsList()));
    break;
  }
}

} // namespace Module_Geral
