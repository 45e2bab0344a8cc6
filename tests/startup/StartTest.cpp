#include "StartupWindows.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/Form_Importar.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Setup.h"
#include "startup/Start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <functional>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Module_Geral::FirstWindow;

const QString kLoadError = QStringLiteral("Ocorreu um erro ao carregar os dados da biblioteca.");

QByteArray shippedSettings() {
  QFile f(QStringLiteral(CORVIDANE_SOURCE_DIR "/resources/program/Options/Properties.ini"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct StartCase {
  const char *name;
  QByteArray settings; // null: no settings file
  FirstWindow expected;
};

void PrintTo(const StartCase &c, std::ostream *os) {
  *os << c.name;
}

class StartBranch : public StartupWindows, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartBranch, OpensTheFirstRunWindowOnlyForFalse) {
  QFile::remove(folder->settings());
  if (!GetParam().settings.isNull()) {
    writeSettings(GetParam().settings);
  }
  Module_Geral::Importar_Media = false;
  Module_Geral::Ficheiro_Propriedades.clear();
  Module_Geral::Main();
  EXPECT_EQ(Module_Geral::Ficheiro_Propriedades, folder->file("Options/Properties.ini"));
  EXPECT_TRUE(Module_Geral::Importar_Media);
  EXPECT_EQ(Module_Geral::firstWindow(), GetParam().expected);
  WindowTest::settle();
  if (GetParam().expected == FirstWindow::Setup) {
    ASSERT_TRUE(Form_Setup::exists());
    EXPECT_TRUE(Form_Setup::instance()->isVisible());
    EXPECT_FALSE(Form_Instalar::exists());
  } else {
    // No component is missing: the component window stays unseen and hands over.
    EXPECT_FALSE(Form_Setup::exists());
    EXPECT_FALSE(Form_Instalar::exists());
    EXPECT_TRUE(Form_Principal::exists());
  }
  if (GetParam().settings.isNull()) {
    EXPECT_EQ(folder->read("Options/Properties.ini"), shippedSettings());
  } else {
    EXPECT_EQ(settings(), GetParam().settings);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartBranch,
    ::testing::Values(
        StartCase{"exactlyFalse", "[Settings]\r\nInstalled_Program=False\r\nLanguage=English\r\n",
                  FirstWindow::Setup},
        StartCase{"lowerCaseFalse", "[Settings]\r\nInstalled_Program=false\r\n",
                  FirstWindow::Instalar},
        StartCase{"true", "[Settings]\r\nInstalled_Program=True\r\n", FirstWindow::Instalar},
        StartCase{"empty", "[Settings]\r\nInstalled_Program=\r\n", FirstWindow::Instalar},
        StartCase{"missingKey", "[Settings]\r\nLanguage=English\r\n", FirstWindow::Instalar},
        // Put back as shipped: a first run.
        StartCase{"missingFile", QByteArray(), FirstWindow::Setup}),
    [](const auto &info) { return std::string(info.param.name); });

// Qt's own texts (the common dialogs) speak the stored language from the start.
class QtTexts : public StartupWindows {};

TEST_F(QtTexts, SpeakTheStoredLanguageFromTheStart) {
  const struct {
    QByteArray lingua;
    QString cancelar;
  } casos[] = {{"Portugu\xeas", "Cancelar"}, {"English", "Cancel"}, {"", "Cancel"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.lingua.toStdString());
    writeSettings("[Settings]\r\nInstalled_Program=True\r\nLanguage=" + c.lingua + "\r\n");
    Module_Geral::Main();
    WindowTest::settle();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancelar);
  }
}

// A writer killed before its rename leaves a temporary of its own beside the file; the start
// removes those whose writer is gone, and nothing else.
class StaleTemporaries : public StartupWindows {};

TEST_F(StaleTemporaries, TheStartRemovesWhatADeadWriterLeftAndNothingElse) {
  writeSettings("[Settings]\r\nInstalled_Program=True\r\n");
  const QStringList stale = {"Options/.Properties.ini.filesave-a1B2c3",
                             "Library/.Standard.ini.filesave-Zz9Yy8",
                             "Library/Playlist/.Rock.ini.filesave-000000"};
  const QStringList kept = {"Options/.Properties.ini.filesave-busy01",
                            "Options/Properties.ini.backup", "Library/Standard.ini.Xa91Qz",
                            "Library/.Standard.ini.swp"};
  for (const QString &name : stale + kept) {
    folder->write(name, QByteArray(4096, 'x'));
  }
  // A writer at work holds the lock of its temporary.
  const int busy = ::open(QFile::encodeName(folder->file(kept[0])).constData(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  Module_Geral::Main();
  WindowTest::settle();
  ::close(busy);
  for (const QString &name : stale) {
    EXPECT_FALSE(QFile::exists(folder->file(name))) << name.toStdString();
  }
  for (const QString &name : kept) {
    EXPECT_TRUE(QFile::exists(folder->file(name))) << name.toStdString();
  }
}

// An empty or missing settings file starts the program as newly installed; a language
// without its file speaks the shipped one. Through the start, the first-run window where
// it opens, the main window's texts and its close.
struct SettingsCase {
  const char *name;
  QByteArray settings; // null: no settings file
  bool damaged;        // told, and kept as Properties.damaged
  bool firstRun;
  QString menu;   // the main window's File menu title
  QString column; // and the music grid's title column
  // Read back from the settings file after the close: section, key, value.
  std::vector<std::array<const char *, 3>> kept;
};

void PrintTo(const SettingsCase &c, std::ostream *os) {
  *os << c.name;
}

const std::vector<std::array<const char *, 3>> kAsShipped = {
    {"Settings", "Installed_Program", "True"}, {"Settings", "Language", "English"},
    {"Settings", "FullScreen", "False"},       {"Preferences", "Check_Save_Playlist", "1"},
    {"Preferences", "Check_Downloads", "1"},   {"Visualization", "Frame_Playlist", "1"}};

class SettingsFileStart : public StartupWindows,
                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFileStart, TheWindowsSpeakAndTheCloseKeepsTheValues) {
  const SettingsCase &c = GetParam();
  QFile::remove(folder->settings());
  if (!c.settings.isNull()) {
    writeSettings(c.settings);
  }
  // An older copy is replaced.
  folder->write("Options/Properties.damaged", "[Settings]\r\nLanguage=Older\r\n");

  Module_Geral::Main();
  WindowTest::settle();
  if (c.firstRun) {
    ASSERT_TRUE(Form_Setup::exists());
    EXPECT_TRUE(Form_Setup::instance()->isVisible());
    EXPECT_EQ(Form_Setup::instance()->Label_Ok->Caption(), "OK");
    Form_Setup::instance()->Label_Ok_Click();
    WindowTest::settle();
    ASSERT_TRUE(Form_Importar::exists());
    Form_Importar::instance()->Pic_Nao_Click();
    Form_Importar::instance()->Label_Iniciar_Pesquisa_Click();
    WindowTest::settle();
  }
  ASSERT_TRUE(Form_Principal::exists());
  Form_Principal *w = Form_Principal::instance();
  EXPECT_EQ(w->Label_Menu(0)->Caption(), c.menu);
  EXPECT_EQ(w->Grelha_Musica->TextMatrix(0, 1), c.column);

  const QString damaged = folder->file("Options/Properties.damaged");
  if (c.damaged) {
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Erro");
    EXPECT_EQ(messages[0].second, kLoadError + "\r\n" + QDir::toNativeSeparators(damaged));
    EXPECT_EQ(folder->read("Options/Properties.damaged"), c.settings);
    EXPECT_TRUE(QFileInfo(damaged).isFile());
  } else {
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(folder->read("Options/Properties.damaged"), "[Settings]\r\nLanguage=Older\r\n");
  }

  w->Botao_Fechar_Click();
  WindowTest::settle();
  for (const auto &[section, key, value] : c.kept) {
    EXPECT_EQ(Module_INI::Ler_INI(section, key, folder->settings()), QString::fromUtf8(value))
        << section << '/' << key;
  }
  // The now-playing list is saved when the options keep it.
  const bool keepsList =
      Module_INI::Ler_INI("Preferences", "Check_Save_Playlist", folder->settings()) == "1";
  EXPECT_EQ(QFileInfo::exists(folder->file("Library/Standard.ini")), keepsList);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileStart,
    ::testing::Values(
        SettingsCase{"emptyFile", QByteArray(""), true, true, "File", "Title", kAsShipped},
        SettingsCase{"noFile", QByteArray(), false, true, "File", "Title", kAsShipped},
        SettingsCase{"languageWithoutFile",
                     "[Settings]\r\nInstalled_Program=True\r\nLanguage=Esperanto\r\n"
                     "FullScreen=False\r\n[Preferences]\r\nCheck_Save_Playlist=1\r\n",
                     false,
                     false,
                     "File",
                     "Title",
                     {{"Settings", "Installed_Program", "True"},
                      {"Settings", "Language", "Esperanto"},
                      {"Preferences", "Check_Save_Playlist", "1"}}},
        SettingsCase{"wholeFile",
                     "[Settings]\r\nInstalled_Program=True\r\nLanguage=Portugu\xeas\r\n"
                     "FullScreen=False\r\n[Preferences]\r\nCheck_Save_Playlist=0\r\n"
                     "Check_Downloads=0\r\n",
                     false,
                     false,
                     "Ficheiro",
                     QString::fromUtf8("T\u00edtulo"),
                     {{"Settings", "Installed_Program", "True"},
                      {"Settings", "Language", "Portugu\u00eas"},
                      {"Preferences", "Check_Save_Playlist", "0"},
                      {"Preferences", "Check_Downloads", "0"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// A settings file that is there but cannot be read is told with the path of the file,
// and the start ends: no window opens and nothing of it is written back.
class UnreadableSettings : public StartupWindows {};

TEST_F(UnreadableSettings, AreToldAndTheStartEndsWithTheFileAsItWas) {
  const struct {
    const char *name;
    std::function<void(const QString &)> make;
  } casos[] = {
      {"a folder in its place", [](const QString &file) { QDir().mkpath(file); }},
      // Reading a process's memory at address 0 fails with an I/O error.
      {"a read error", [](const QString &file) { QFile::link("/proc/self/mem", file); }},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.name);
    restart();
    messages.clear();
    QFile::remove(folder->settings());
    c.make(folder->settings());
    const QFileInfo before(folder->settings());
    ASSERT_TRUE(before.exists());

    Module_Geral::Main();
    WindowTest::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, "Erro");
    EXPECT_EQ(messages[0].second,
              kLoadError + "\r\n" + QDir::toNativeSeparators(folder->settings()));
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    const QFileInfo after(folder->settings());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
    EXPECT_FALSE(QFileInfo::exists(folder->file("Options/Properties.damaged")));
  }
}

class FirstRun : public StartupWindows {};

TEST_F(FirstRun, ShippedSettingsGoFromTheFirstRunWindowThroughToTheMainWindow) {
  Module_Geral::Main();
  ASSERT_TRUE(Form_Setup::exists());
  Form_Setup::instance()->Label_Ok_Click();
  WindowTest::settle();
  EXPECT_FALSE(Form_Setup::exists());
  EXPECT_FALSE(Form_Instalar::exists());
  // A first run: the import window, here declining the import.
  ASSERT_TRUE(Form_Importar::exists());
  EXPECT_FALSE(Form_Principal::exists());
  Form_Importar::instance()->Pic_Nao_Click();
  Form_Importar::instance()->Label_Iniciar_Pesquisa_Click();
  WindowTest::settle();
  EXPECT_FALSE(Form_Importar::exists());
  EXPECT_TRUE(Form_Principal::exists());
  EXPECT_FALSE(Module_Geral::Importar_Media);
}

} // namespace
