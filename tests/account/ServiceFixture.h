/*
 * Gives service tests a fixed starting point. Before each test the shared peer is put back to its
 * start, the settings and language paths are pointed into the test's own folder, and the peer's
 * address goes into the settings so that requests reach it. The helpers then change settings or
 * read expected texts through those same files.
 */
#pragma once

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A program folder whose service is the local stand-in, started once per suite;
// every message is caught instead of shown.
class ServiceFixture : public ::testing::Test {
protected:
  struct Message {
    QString kind, text;
  };

  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp makes gtest leave out the test body, so no test runs without a
    // peer.
    ASSERT_TRUE(peer->running());
    peer->reset(true);
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Module_Geral::Ficheiro_Idioma = folder.file("Languages/English.lng");
    setHost(peer->host());
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text});
    });
  }
  // The handler holds this fixture's address, so it must go before the fixture does.
  void TearDown() override { Module_Geral::replaceMessageBox({}); }

  void setHost(const QString &host) {
    Module_INI::Escrever_INI("Online", "Service_Host", host, folder.settings());
  }
  void setSetting(const char *section, const char *key, const QString &value) {
    Module_INI::Escrever_INI(section, key, value, folder.settings());
  }
  static QString text(const char *section, const char *key) {
    return Module_Geral::languageText(section, key);
  }
  static QString connectMessage() {
    return text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet");
  }

  static inline std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<Message> messages;
};
