#pragma once

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QStringList>

#include <functional>

// A program folder with the shipped files and a settings file of the test's own,
// no main window or preferences window left from an earlier test, and the message
// boxes recorded instead of shown.
class MainWindowTest : public ::testing::Test {
protected:
  struct Message {
    QString kind;
    QString text;
  };

  void SetUp() override {
    closeWindows();
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      messages.push_back({kind, text});
    });
    writeSettings({});
  }

  void TearDown() override {
    closeWindows();
    Module_Geral::replaceMessageBox({});
    qunsetenv("CORVIDANE_FIRST_PAINT");
  }

  static void closeWindows() {
    if (Form_Principal::exists()) {
      Form_Principal::instance()->Unload();
    }
    if (Form_Preferencias::exists()) {
      Form_Preferencias::instance()->Unload();
    }
    WindowTest::settle();
  }

  // The settings file: the shipped keys with Check_Updates off, then the extra lines
  // ("[Section]" starts a section, "Key=Value" a key, "-Section.Key" removes one).
  void writeSettings(const QStringList &extra) {
    QMap<QString, QMap<QString, QString>> ini = {
        {"Settings",
         {{"Installed_Program", "True"},
          {"Language", "English"},
          {"FullScreen", "False"},
          {"Sound", "60"}}},
        {"Preferences",
         {{"Check_Save_Playlist", "1"}, {"Check_Updates", "0"}, {"Check_Tray", "0"}}},
        {"Visualization", {{"Frame_Playlist", "1"}, {"Frame_Cover", "1"}}},
        {"Library", {{"Visualization", "0"}, {"Playing_Track", "1"}}},
        {"Online", {{"Service_Host", ""}, {"Timeout", "2"}}}};
    QString section;
    for (const QString &line : extra) {
      if (line.startsWith('[')) {
        section = line.mid(1, line.size() - 2);
      } else if (line.startsWith('-')) {
        const QStringList p = line.mid(1).split('.');
        ini[p[0]].remove(p[1]);
      } else {
        const qsizetype eq = line.indexOf('=');
        ini[section][line.left(eq)] = line.mid(eq + 1);
      }
    }
    QByteArray bytes;
    for (auto s = ini.cbegin(); s != ini.cend(); ++s) {
      bytes += '[' + s.key().toUtf8() + "]\r\n";
      for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
        bytes += k.key().toUtf8() + '=' + k.value().toUtf8() + "\r\n";
      }
    }
    folder.write("Options/Properties.ini", bytes);
  }

  QString setting(const char *section, const char *key) const {
    return Module_INI::Ler_INI(section, key, folder.settings());
  }

  // The window as the start chain opens it: loaded, then shown.
  Form_Principal *start() {
    Form_Principal *w = Form_Principal::instance();
    w->Show();
    QCoreApplication::processEvents();
    return w;
  }

  // Row 3 of three songs playing, the volume at 35, view mode 1 and the first
  // `listed` songs in the now-playing list.
  static void setPlaying(Form_Principal *w, int listed) {
    for (FlexGrid *g : {w->Grelha_Musica, w->Grelha_Lista_Em_Reproducao}) {
      g->setCols(10);
      g->setRows((g == w->Grelha_Musica ? 3 : listed) + 1);
      for (int r = 1; r < g->Rows(); ++r) {
        g->setTextMatrix(r, 0, QStringLiteral("/music/%1.mp3").arg(r));
        g->setTextMatrix(r, 1, QStringLiteral("Song %1").arg(r));
      }
    }
    w->Musica_Linha_Pressionada = 3;
    w->Faixa_em_Reproducao = "/music/3.mp3";
    w->Text_Visualizacao->setText("1");
    w->Text_Slide_Som->setText("35");
  }

  // Runs the event loop until the condition holds or the time is up.
  static bool waitUntil(const std::function<bool()> &condition, int ms = 10000) {
    return WindowTest::waitUntil(condition, ms);
  }

  TempProgramFolder folder{true};
  std::vector<Message> messages;
};
