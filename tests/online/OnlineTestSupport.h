#pragma once

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "platform/forms/FlexGrid.h"
#include "support/TempProgramFolder.h"

#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The online content against the local service: one peer for the suite, a program
// folder of each test's own, and the messages the program showed.
class OnlineTest : public ::testing::Test {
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
    Module_Geral::Ficheiro_Idioma = folder.file("Languages/English.lng");
    setHost(peer->host());
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text, QGuiApplication::overrideCursor() != nullptr});
      Module_Geral::Resposta_Mensagem = answer;
    });
  }
  void TearDown() override { Module_Geral::replaceMessageBox({}); }

  void setHost(const QString &host) {
    Module_INI::Escrever_INI("Online", "Service_Host", host, folder.settings());
  }
  void setTimeout(int seconds) {
    Module_INI::Escrever_INI("Online", "Timeout", QString::number(seconds), folder.settings());
  }
  // A host where nothing listens.
  void unreachable() { setHost(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())); }
  void setLanguageText(const QString &section, const QString &key, const QString &value) {
    Module_INI::Escrever_INI(section, key, value, Module_Geral::Ficheiro_Idioma);
  }
  QString text(const char *section, const char *key) {
    return Module_Geral::languageText(section, key);
  }
  QString dbMessage() { return text("Message", "Error_DB_Server_Not_Found"); }
  QString connectMessage() {
    return text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet");
  }

public:
  // A grid with the columns and rows, every cell empty.
  static std::unique_ptr<FlexGrid> grid(int cols, int rows = 1) {
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setRows(rows);
    return g;
  }
  static QStringList row(const FlexGrid &g, int r) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) {
      cells << g.TextMatrix(r, c);
    }
    return cells;
  }
  static void setRow(FlexGrid &g, int r, const QStringList &cells) {
    for (int c = 0; c < cells.size(); ++c) {
      g.setTextMatrix(r, c, cells[c]);
    }
  }

protected:
  static inline std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  std::vector<Message> messages;
  QString answer; // what the message box answers a question
};
