#include "StartupWindows.h"

#include "core/Module_Geral.h"
#include "library/Form_Importar.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Setup.h"
#include "startup/Start.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Module_Geral::FirstWindow;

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
  EXPECT_EQ(settings(), GetParam().settings);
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
        StartCase{"missingFile", QByteArray(), FirstWindow::Instalar}),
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
