#include "core/Module_Geral.h"

#include "core/Module_INI.h"
#include "core/WindowHooks.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>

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
  if (Lingua.isEmpty() || Lingua.contains(u'/')) {
    return shippedLanguage();
  }
  if (QFileInfo(languagePath(Lingua)).isFile()) {
    return Lingua;
  }
  // A name typed in another case than its file's: the one file it names without regard to case.
  QStringList matches;
  for (const QString &name : availableLanguages()) {
    if (name.compare(Lingua, Qt::CaseInsensitive) == 0) {
      matches << name;
    }
  }
  if (matches.size() == 1 && QFileInfo(languagePath(matches[0])).isFile()) {
    return matches[0];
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

// A box the caller prepared is destroyed, as after an answer, when no box shows.
void discardPrepared() {
  if (WindowHooks::messageBox().discard) {
    WindowHooks::messageBox().discard();
  }
}

void observar(const QString &Tipo, const QString &Texto) {
  observador()(Tipo, Texto);
  discardPrepared();
}

int nobodyToAsk = 0;

// A box nobody would answer goes on the error output, one line, whatever the logging rules say.
void printInstead(const QString &Tipo, const QString &Texto) {
  QString line = Texto;
  line.replace(QLatin1String("\r\n"), QLatin1String(" / "));
  std::fprintf(stderr, "Corvidane: %s: %s\n", qUtf8Printable(Tipo), qUtf8Printable(line));
  std::fflush(stderr);
  discardPrepared();
}
} // namespace

NobodyToAsk::NobodyToAsk() {
  ++nobodyToAsk;
}

NobodyToAsk::~NobodyToAsk() {
  --nobodyToAsk;
}

void replaceMessageBox(MessageObserver Observador) {
  observador() = std::move(Observador);
}

void Mostrar_Mensagem(const QString &Tipo, const QString &Texto) {
  Resposta_Mensagem.clear();
  if (nobodyToAsk > 0) {
    printInstead(Tipo, Texto);
  } else if (observador()) {
    observar(Tipo, Texto);
  } else if (WindowHooks::messageBox().show) {
    WindowHooks::messageBox().show(Tipo, Texto);
  } else {
    qWarning("%s: %s", qUtf8Printable(Tipo), qUtf8Printable(Texto));
  }
}

void showFixedError(const QString &Texto) {
  if (nobodyToAsk > 0) {
    printInstead(QStringLiteral("Erro"), Texto);
  } else if (observador()) {
    observar(QStringLiteral("Erro"), Texto);
  } else if (WindowHooks::messageBox().showFixedError) {
    WindowHooks::messageBox().showFixedError(Texto);
  } else {
    qWarning("Erro: %s", qUtf8Printable(Texto));
  }
}

} // namespace Module_Geral
