// The updater started from the update bar: a stub in a program folder whose path
// holds a blank, ";" and "$(x)"; missing or not startable, the program stays open.
#include "MainWindowFixture.h"

#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {

class Updater : public MainWindowTest {
protected:
  // The base SetUp runs first because it makes the folder and the settings file this one builds
  // on. The folders come before the copy, since QFile::copy makes no folder. All of it must be
  // done before start(), so that the window works from the new folder.
  void SetUp() override {
    MainWindowTest::SetUp();
    // A program folder of its own inside the test's, with an awkward name.
    home = folder.file("odd name;$(x)");
    for (const char *sub : {"Options", "Library/Playlist", "Languages"}) {
      QDir().mkpath(home + '/' + sub);
    }
    ProgramFolder::setPath(home);
    Module_Geral::Ficheiro_Propriedades = home + "/Options/Properties.ini";
    QFile::copy(folder.settings(), Module_Geral::Ficheiro_Propriedades);
  }

  void writeUpdater(QFile::Permissions permissions) {
    QFile f(home + "/Options/Update");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The marker has a relative path, so it lands in the program folder only if the script's
    // working directory is that folder. That is how the first test sees where the updater ran.
    f.write("#!/bin/sh\necho started > marker\n");
    f.close();
    f.setPermissions(permissions);
  }

  QString home;
};

TEST_F(Updater, StartsTheUpdaterThenClosesWithTheUsualSaving) {
  writeUpdater(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Form_Principal *w = start();
  // A change made only in the window: finding 17 in the settings file afterwards shows that this
  // way out saved as well.
  w->Text_Slide_Som->setText("17");
  WindowTest::click(w->Label_Actualizar_Programa);
  WindowTest::settle();
  EXPECT_FALSE(Form_Principal::exists());
  // The script is a process of its own and may finish after the window is gone, hence the wait of
  // up to 10 seconds.
  EXPECT_TRUE(waitUntil([this] { return QFile::exists(home + "/marker"); }, 10000))
      << "the updater ran in the program folder";
  EXPECT_EQ(Module_INI::Ler_INI("Settings", "Sound", Module_Geral::Ficheiro_Propriedades), "17");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Updater, MissingOrNotStartableShowsTheErrorAndStaysOpen) {
  const struct {
    const char *name;
    bool present;
    QFile::Permissions permissions;
  } cases[] = {{"missing", false, {}},
               {"not executable", true, QFile::ReadOwner | QFile::WriteOwner}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    closeWindows();
    messages.clear();
    // Clears the script of an earlier case, so "missing" really has none and the other gets a
    // fresh file with its own permissions.
    QFile::remove(home + "/Options/Update");
    if (c.present) {
      writeUpdater(c.permissions);
    }
    Form_Principal *w = start();
    WindowTest::click(w->Botao_Actualizar_Programa);
    WindowTest::settle();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].kind, "Error");
    ASSERT_TRUE(Form_Principal::exists());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(QFile::exists(home + "/marker"));
  }
}

} // namespace
