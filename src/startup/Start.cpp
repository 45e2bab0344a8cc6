#include "startup/Start.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/QtLanguage.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryReadAhead.h"
#include "platform/forms/Form.h"
#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Preferencias.h"
#include "startup/Form_Setup.h"

#include <QFile>

namespace Module_Geral {

namespace {

// An empty settings file (cut by another program) or none at all is put back as
// shipped, so the start is a first one; an empty one is kept as its damaged copy
// and told. False when the file is there but cannot be read: it stays as it is.
bool prepareSettingsFile(const QString &file) {
  QFile current(file);
  const bool exists = current.exists();
  if (exists) {
    if (!current.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      return false;
    }
    const QByteArray bytes = current.readAll();
    if (current.error() != QFileDevice::NoError || bytes.size() != current.size()) {
      return false;
    }
    if (!bytes.isEmpty()) {
      return true;
    }
    FileReplace::write(clsFlexSettings::damagedCopy(file), bytes);
  }
  QFile shipped(shippedSettingsFile());
  if (shipped.open(QIODevice::ReadOnly)) {
    FileReplace::write(file, shipped.readAll());
  }
  if (exists) {
    clsFlexSettings::tellNotRead(clsFlexSettings::damagedCopy(file));
  }
  return true;
}

} // namespace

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
  Ficheiro_Propriedades = settingsFile();
  // A settings file that cannot be read is told, and the program ends before any
  // value of it is used or written back.
  if (!prepareSettingsFile(Ficheiro_Propriedades)) {
    clsFlexSettings::tellNotRead(Ficheiro_Propriedades);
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
