/*
 * Gives the account window tests a known starting state and a clean end around the local service
 * of ServiceFixture. SetUp logs the session out and clears the main window hooks, so a test that
 * needs hooks sets its own afterwards. TearDown closes the windows before the base class ends the
 * service, then checks the pointer. The static helpers open windows without a modal loop and run
 * events until a condition holds.
 */
#pragma once

#include "ServiceFixture.h"
#include "account/Form_Criar.h"
#include "account/Form_Login.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/Form_Reportar_Erro.h"
#include "account/MainWindowHooks.h"
#include "core/Form_Skin.h"
#include "startup/Form_Preferencias.h"
#include "support/WindowTestHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

// The account windows against the local service, logged out, with English chosen
// in the preferences.
class AccountWindows : public ServiceFixture {
protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    setLanguage("English");
    Module_Geral::Sessao_Iniciada = false;
    MainWindowHooks::set({});
  }

  void TearDown() override {
    closeAll();
    MainWindowHooks::set({});
    ServiceFixture::TearDown();
    Module_Geral::Sessao_Iniciada = false;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer came back";
    // Qt keeps override cursors on a stack and each restore takes off one, so the loop empties it
    // and a failure here does not spread to the next test.
    while (QGuiApplication::overrideCursor() != nullptr) {
      QGuiApplication::restoreOverrideCursor();
    }
  }

  // exists() is asked first because instance() would create a window just to unload it.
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
    // The profile window outlives closing, since it holds the session's data, so it has to be
    // ended explicitly.
    Form_Perfil::endSession();
    WindowTest::settle();
  }

  QString setting(const char *section, const char *key) {
    return Module_INI::Ler_INI(section, key, folder.settings());
  }
  static void setLanguage(const QString &name) {
    Form_Preferencias::instance()->Text_Lingua->setText(name);
    Module_Geral::updateLanguageFile();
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
      // Called outside a running event loop, processEvents may leave deferred deletions pending,
      // so they are delivered by hand; a condition waiting for an object to vanish could otherwise
      // run out of time.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
  }

  static bool shows(const QPixmap &p, const char *picture) {
    // Compared as images because QPixmap offers no comparison of pixels.
    return p.toImage() == Form_Skin::instance()->picture(picture).toImage();
  }
};
