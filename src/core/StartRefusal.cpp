/*
 * Shows the error boxes of a start that fails and holds the flag that marks it as refused. text()
 * looks a message up in the language file, tell() joins it with the path into one box, and
 * refuse() sets the flag and then calls tell() with the closing line added last. The flag stays
 * set until clear().
 */
#include "core/StartRefusal.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"

#include <QDir>

namespace StartRefusal {

namespace {

bool refusedStart = false;

} // namespace

QString text(const char *key) {
  const QString &settings = Module_Geral::Ficheiro_Propriedades;
  const QString language =
      settings.isEmpty()
          ? Module_Geral::shippedLanguage()
          : Module_INI::Ler_INI(QStringLiteral("Settings"), QStringLiteral("Language"), settings);
  return Module_INI::Ler_INI(QStringLiteral("Message"), QLatin1String(key),
                             Module_Geral::languageFile(language));
}

void tell(const char *what, const QString &path, const QStringList &after) {
  const QStringList lines{text(what), QDir::toNativeSeparators(path)};
  Module_Geral::Mostrar_Mensagem(QStringLiteral("Error"),
                                 (lines + after).join(QLatin1String("\r\n")));
}

bool refuse(const char *what, const QString &path, const QStringList &why) {
  refusedStart = true;
  tell(what, path, why + QStringList{text("Error_Settings_Close")});
  return false;
}

bool refused() {
  return refusedStart;
}

void clear() {
  refusedStart = false;
}

} // namespace StartRefusal
