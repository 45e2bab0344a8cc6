#pragma once

#include "ServicePeer.h"
#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/Form_Reportar_Erro.h"
#include "account/MainWindowHooks.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>
#include <memory>
#include <vector>

// The account windows against the local service, in English, in a program folder
// of the test's own; every message is caught instead of shown.
class AccountWindows : public ::testing::Test {
protected:
  struct Message {
    QString kind, text;
    bool busyPointer;
  };

  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset(true);
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    setLanguage("English");
    setSetting("Online", "Service_Host", peer->host());
    Module_Geral::Sessao_Iniciada = false;
    MainWindowHooks::set({});
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text, QGuiApplication::overrideCursor() != nullptr});
    });
  }

  void TearDown() override {
    closeAll();
    MainWindowHooks::set({});
    Module_Geral::replaceMessageBox({});
    Module_Geral::Sessao_Iniciada = false;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer came back";
    while (QGuiApplication::overrideCursor() != nullptr) {
      QGuiApplication::restoreOverrideCursor();
    }
  }

  static void closeAll() {
    if (Form_Login::exists()) {
      Form_Login::instance()->Unload();
    }
    if (Form_Criar::exists()) {
      Form_Criar::instance()->Unload();
    }
    if (Form_Reportar_Erro::exists()) {
      Form_Reportar_Erro::instance()->Unload();
    }
    if (Form_Recuperar_Conta::exists()) {
      Form_Recuperar_Conta::instance()->Unload();
    }
    Form_Perfil::endSession();
    WindowTest::settle();
  }

  void setSetting(const char *section, const char *key, const QString &value) {
    Module_INI::Escrever_INI(section, key, value, folder.settings());
  }
  QString setting(const char *section, const char *key) {
    return Module_INI::Ler_INI(section, key, folder.settings());
  }
  static void setLanguage(const QString &name) {
    Form_Preferencias::instance()->Text_Lingua->setText(name);
    Module_Geral::updateLanguageFile();
  }
  static QString text(const char *section, const char *key) {
    return Module_Geral::languageText(section, key);
  }

  // Shows a window as the active one, without a modal loop.
  template <class W> static W *open() {
    W *w = W::instance();
    w->Show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    return w;
  }

  // Lets events run until the condition holds, at most the time given.
  static bool waitUntil(const std::function<bool()> &condition, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
      if (t.elapsed() > ms) {
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
  }

  static bool shows(const QPixmap &p, const char *picture) {
    return p.toImage() == Form_Skin::instance()->picture(picture).toImage();
  }

  static inline std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<Message> messages;
};
