#pragma once

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "platform/forms/Form.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The online windows against the local service, in the English language of a
// program folder of the test's own; messages are answered by an observer.
class OnlineWindowTest : public ::testing::Test {
protected:
  struct Message {
    QString kind, text;
  };

  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset(true);
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
    Module_Geral::updateLanguageFile();
    setHost(peer->host());
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text});
      if (onMessage) {
        onMessage();
      }
      Module_Geral::Resposta_Mensagem = answer;
    });
  }
  void TearDown() override {
    Module_Geral::replaceMessageBox({});
    for (Form *f : Form::loadedForms()) {
      if (f->objectName() == QLatin1String("Form_Adicionar") ||
          f->objectName() == QLatin1String("Form_Legendas")) {
        f->Unload();
      }
    }
    WindowTest::settle();
  }

  void setHost(const QString &host) {
    Module_INI::Escrever_INI("Online", "Service_Host", host, folder.settings());
  }
  void setTimeout(int seconds) {
    Module_INI::Escrever_INI("Online", "Timeout", QString::number(seconds), folder.settings());
  }
  void unreachable() { setHost(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())); }
  QString text(const char *section, const char *key) {
    return Module_Geral::languageText(section, key);
  }

  // Runs the action once the window shows (from inside a modal show), then makes
  // sure the window does not stay open if the action left it so.
  template <class W> static void whenShown(std::function<void(W *)> action, int tries = 400) {
    QTimer::singleShot(5, [action, tries] {
      if ((!W::exists() || !W::instance()->isVisible()) && tries > 0) {
        whenShown<W>(action, tries - 1);
        return;
      }
      ASSERT_TRUE(W::exists()) << "the window did not open";
      action(W::instance());
    });
  }

  // Runs the event loop until ready() holds or the time runs out.
  static bool waitUntil(const std::function<bool()> &ready, int ms = 15000) {
    return WindowTest::waitUntil(ready, ms);
  }

  static inline std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<Message> messages;
  QString answer;
  std::function<void()> onMessage;
};
