#include "core/Module_Geral.h"

#include "core/Module_INI.h"
#include "core/WindowHooks.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

// The shipped settings file lives in the core library's resources.
static void initShippedResources() {
  Q_INIT_RESOURCE(shipped);
}

namespace Module_Geral {

namespace {
QString languagePath(const QString &Lingua) {
  return ProgramFolder::file("Languages/" + Lingua + ".lng");
}
} // namespace

QString programFolder() {
  return ProgramFolder::path();
}

QString settingsFile() {
  return ProgramFolder::file("Options/Properties.ini");
}

QString shippedSettingsFile() {
  initShippedResources();
  return QStringLiteral(":/shipped/Properties.ini");
}

QString shippedLanguage() {
  static const QString lingua = Module_INI::Ler_INI("Settings", "Language", shippedSettingsFile());
  return lingua;
}

QString spokenLanguage(const QString &Lingua) {
  // A name with a separator would reach outside Languages.
  if (!Lingua.isEmpty() && !Lingua.contains(u'/') && QFileInfo(languagePath(Lingua)).isFile()) {
    return Lingua;
  }
  return shippedLanguage();
}

QString languageFile(const QString &Lingua) {
  return languagePath(spokenLanguage(Lingua));
}

void updateLanguageFile() {
  // Without windows there are no live settings: the file stays as it is.
  if (const std::optional<QString> lingua = WindowHooks::currentLanguage()) {
    Ficheiro_Idioma = languageFile(*lingua);
  }
}

QString languageName(const QString &Nome_Ficheiro) {
  // The whole name before ".lng": "pt.BR.lng" is the language "pt.BR", whose file it names.
  return Nome_Ficheiro.endsWith(".lng", Qt::CaseInsensitive) ? Nome_Ficheiro.chopped(4)
                                                             : Nome_Ficheiro;
}

QStringList availableLanguages() {
  const QDir dir(ProgramFolder::file("Languages"));
  QStringList names;
  const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString &f : files) {
    if (f.endsWith(".lng", Qt::CaseInsensitive)) {
      names << languageName(f);
    }
  }
  return names;
}

QString languageText(const QString &Seccao, const QString &Chave) {
  return Module_INI::Ler_INI(Seccao, Chave, Ficheiro_Idioma);
}

void storeTwipsPerPixel() {
  Twips_Por_Pixel_X = Twips::perPixelX();
  Twips_Por_Pixel_Y = Twips::perPixelY();
}

QString errorText(long Numero, const QString &Descricao) {
  if (Numero == CannotConnectNumber) {
    return languageText("Message", "Error_Connect") + "\r\n" +
           languageText("Message", "Error_Internet");
  }
  return languageText("Message", "Error_Execution") + "\r\n" +
         languageText("Message", "Label_Error") + ' ' + QString::number(Numero) + "\r\n" +
         languageText("Message", "Label_Description") + ' ' + Descricao;
}

namespace {
MessageObserver &observador() {
  static MessageObserver o;
  return o;
}

// With an observer in place of the box, a box the caller prepared is still
// destroyed, as after an answer.
void observar(const QString &Tipo, const QString &Texto) {
  observador()(Tipo, Texto);
  if (WindowHooks::messageBox().discard) {
    WindowHooks::messageBox().discard();
  }
}
} // namespace

void replaceMessageBox(MessageObserver Observador) {
  observador() = std::move(Observador);
}

void Mostrar_Mensagem(const QString &Tipo, const QString &Texto) {
  Resposta_Mensagem.clear();
  if (observador()) {
    observar(Tipo, Texto);
  } else if (WindowHooks::messageBox().show) {
    WindowHooks::messageBox().show(Tipo, Texto);
  } else {
    qWarning("%s: %s", qUtf8Printable(Tipo), qUtf8Printable(Texto));
  }
}

void showFixedError(const QString &Texto) {
  if (observador()) {
    observar(QStringLiteral("Erro"), Texto);
  } else if (WindowHooks::messageBox().showFixedError) {
    WindowHooks::messageBox().showFixedError(Texto);
  } else {
    qWarning("Erro: %s", qUtf8Printable(Texto));
  }
}

} // namespace Module_Geral
