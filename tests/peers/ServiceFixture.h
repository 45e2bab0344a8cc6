#pragma once

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "support/TempProgramFolder.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A program folder of each test's own, in English, whose service is the local
// stand-in: one peer for the suite, its data restored before each test. Every
// message is caught instead of shown; a question gets the test's answer.
class ServiceFixture : public ::testing::Test {
protected:
  struct Message {
    QString kind, text;
    bool busyPointer; // the busy pointer showed with the message
  };

  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset(true);
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Module_Geral::Ficheiro_Idioma = folder.file("Languages/English.lng");
    setHost(peer->host());
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text, QGuiApplication::overrideCursor() != nullptr});
      if (onMessage) {
        onMessage();
      }
      Module_Geral::Resposta_Mensagem = answer;
    });
  }
  void TearDown() override { Module_Geral::replaceMessageBox({}); }

  void setSetting(const char *section, const char *key, const QString &value) {
    Module_INI::Escrever_INI(section, key, value, folder.settings());
  }
  void setHost(const QString &host) { setSetting("Online", "Service_Host", host); }
  void setTimeout(int seconds) { setSetting("Online", "Timeout", QString::number(seconds)); }
  // A host where nothing listens.
  void unreachable() { setHost(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())); }

  static QString text(const char *section, const char *key) {
    return Module_Geral::languageText(section, key);
  }
  static QString connectMessage() {
    return text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet");
  }
  static QString dbMessage() { return text("Message", "Error_DB_Server_Not_Found"); }

  static inline std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<Message> messages;
  QString answer;                  // what the message box answers a question
  std::function<void()> onMessage; // runs as each message is caught
};
