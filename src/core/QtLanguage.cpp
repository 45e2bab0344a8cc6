#include "core/QtLanguage.h"

#include "core/Module_Geral.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The program's languages and Qt's locales for them. Debian ships Portuguese for Qt
// as pt_BR only; a European one, should it come, is taken first.
const struct {
  const char *lingua;
  QStringList locales;
} Linguas[] = {
    {"English", {}},
    {"Português", {"pt_PT", "pt", "pt_BR"}},
};

QPointer<QTranslator> &installed() {
  static QPointer<QTranslator> translator;
  return translator;
}

} // namespace

namespace Module_Geral {

QStringList qtLocales(const QString &Lingua) {
  for (const auto &l : Linguas) {
    if (Lingua.compare(QString::fromUtf8(l.lingua), Qt::CaseInsensitive) == 0) {
      return l.locales;
    }
  }
  return {};
}

void loadQtLanguage(const QString &Lingua) {
  QPointer<QTranslator> &actual = installed();
  if (!actual.isNull()) {
    QCoreApplication::removeTranslator(actual);
    delete actual;
  }
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString &local : qtLocales(spokenLanguage(Lingua))) {
    const QString ficheiro = pasta + QStringLiteral("/qtbase_") + local + QStringLiteral(".qm");
    if (!QFile::exists(ficheiro)) {
      continue;
    }
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(ficheiro)) {
      QCoreApplication::installTranslator(traducao);
      actual = traducao;
      return;
    }
    delete traducao;
  }
}

} // namespace Module_Geral
