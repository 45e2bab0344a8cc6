#pragma once

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <memory>

// A main window of its own for each test, in a program folder of the test's own with
// the English language, laid out at its created size, the music page on show (as
// the start-up leaves it).
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Messages are noted, never shown: none is expected.
    Module_Geral::replaceMessageBox(
        [this](const QString &kind, const QString &text) { messages << kind + ": " + text; });
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText(QStringLiteral("English"));
    Module_Geral::updateLanguageFile();
    w = std::make_unique<Form_Principal>();
    w->resize(1370, 746);
    w->Grelha_Visivel = w->Grelha_Musica;
    w->Grelha_Reproduzida = w->Grelha_Musica;
    w->Desenhar_Formulario();
  }
  void TearDown() override {
    w.reset();
    WindowTest::settle();
    Module_Geral::replaceMessageBox({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  }

  // A [Main] text of the test's language file.
  void setText(const char *key, const QString &value) {
    Module_INI::Escrever_INI(QStringLiteral("Main"), QLatin1String(key), value,
                             Module_Geral::Ficheiro_Idioma);
  }
  static QPixmap skin(const char *name, int index = -1) {
    return Form_Skin::instance()->picture(QLatin1String(name), index);
  }
  // The picture shows the skin picture (the same shared picture).
  static bool shows(const QPixmap &shown, const char *name, int index = -1) {
    return !shown.isNull() && shown.cacheKey() == skin(name, index).cacheKey();
  }
  // Makes folders (and files: names with a "/" end in a file) under dir.
  static void make(const QString &dir, const QStringList &entries) {
    for (const QString &e : entries) {
      if (e.endsWith('/')) {
        QDir().mkpath(dir + '/' + e);
      } else {
        QDir().mkpath(QFileInfo(dir + '/' + e).absolutePath());
        QFile f(dir + '/' + e);
        if (f.open(QIODevice::WriteOnly)) {
          f.write("not audio");
        }
      }
    }
  }

  TempProgramFolder folder{true};
  std::unique_ptr<Form_Principal> w;
  QStringList messages;
};
