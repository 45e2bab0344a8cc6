/*
 * Checks that the preferences window serves as the program's settings in memory: it fills itself
 * from the settings file when first referenced, and changes to its controls hold at once. The file
 * changes when Salvar_Valores() runs. Each test therefore writes its file before the first call of
 * instance(), then changes controls and reads the file back to see which of the two has moved.
 */
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Each test starts with no preferences window, as a fresh run does.
class LiveSettings : public ::testing::Test {
protected:
  void SetUp() override {
    if (Form_Preferencias::exists()) {
      // Unload() alone leaves the object waiting for deletion. Sending the deferred deletes
      // finishes it here, so the next instance() builds a new window and reads the file again.
      Form_Preferencias::instance()->Unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Must be set before a test calls instance(), as the window loads from this path.
    Module_Geral::Ficheiro_Propriedades = folder.settings();
  }
  // Reads the file itself, bypassing the window; a key that is absent gives "".
  QString read(const char *section, const char *key) {
    return Module_INI::Ler_INI(section, key, folder.settings());
  }
  TempProgramFolder folder;
};

TEST_F(LiveSettings, LoadedFromTheFileOnFirstReference) {
  folder.write("Options/Properties.ini",
               "[Settings]\r\nLanguage=English\r\nFullScreen=True\r\n"
               "[Preferences]\r\nCheck_Downloads=1\r\nPath_Downloads=/music/dl/\r\n"
               "Check_Save_Playlist=1\r\nCheck_Updates=True\r\nCheck_Tray=0\r\n"
               "Check_Wallpaper=1\r\nText_Wallpaper=/pics/wall.png\r\n"
               "[Visualization]\r\nFrame_Playlist=1\r\nFrame_Cover= 1 \r\n");
  EXPECT_FALSE(Form_Preferencias::exists());
  auto *p = Form_Preferencias::instance();
  EXPECT_EQ(p->Text_Lingua->Text(), "English");
  EXPECT_EQ(p->Text_Tela_Cheia->Text(), "True");
  EXPECT_EQ(p->Check_Downloads->Value(), 1);
  EXPECT_EQ(p->Text_Downloads->Text(), "/music/dl/");
  EXPECT_EQ(p->Check_Guardar_Lista->Value(), 1);
  EXPECT_EQ(p->Check_Actualizacoes->Value(), 0) << "only \"1\" ticks a box";
  EXPECT_EQ(p->Check_Tray->Value(), 0);
  EXPECT_EQ(p->Check_Wallpaper->Value(), 1);
  // The path box follows Check_Wallpaper, which the file sets to 1.
  EXPECT_TRUE(p->Text_Wallpaper->isEnabled());
  EXPECT_EQ(p->Text_Wallpaper->Text(), "/pics/wall.png");
  EXPECT_EQ(p->Check_Ver_Playlist->Value(), 1);
  EXPECT_EQ(p->Check_Ver_Capa->Value(), 1) << "blanks around a value are ignored";
}

TEST_F(LiveSettings, MissingFileLeavesEverythingEmptyAndClear) {
  auto *p = Form_Preferencias::instance();
  EXPECT_EQ(p->Text_Lingua->Text(), "");
  EXPECT_EQ(p->Check_Ver_Playlist->Value(), 0);
  EXPECT_EQ(p->Check_Wallpaper->Value(), 0);
  EXPECT_FALSE(p->Text_Wallpaper->isEnabled());
}

TEST_F(LiveSettings, ChangesHoldAtOnceAndReachTheFileOnlyThroughSalvarValores) {
  folder.write("Options/Properties.ini", "[Preferences]\r\nPath_Downloads=/old/\r\n"
                                         "Text_Wallpaper=/old.png\r\n");
  auto *p = Form_Preferencias::instance();
  p->Check_Tray->setValue(1);
  EXPECT_EQ(Form_Preferencias::instance()->Check_Tray->Value(), 1);
  // The box is ticked in the window while the file has no such key yet.
  EXPECT_EQ(read("Preferences", "Check_Tray"), "");

  p->Text_Downloads->setText("");
  p->Text_Wallpaper->setText("");
  p->Salvar_Valores();
  EXPECT_EQ(read("Preferences", "Check_Tray"), "1");
  // Boxes nobody touched are written too, as "0", so after one save each option has a key.
  EXPECT_EQ(read("Visualization", "Frame_Playlist"), "0");
  EXPECT_EQ(read("Visualization", "Frame_Cover"), "0");
  EXPECT_EQ(read("Preferences", "Check_Downloads"), "0");
  EXPECT_EQ(read("Preferences", "Check_Save_Playlist"), "0");
  EXPECT_EQ(read("Preferences", "Check_Updates"), "0");
  EXPECT_EQ(read("Preferences", "Check_Wallpaper"), "0");
  EXPECT_EQ(read("Preferences", "Path_Downloads"), "/old/") << "empty boxes are not written";
  EXPECT_EQ(read("Preferences", "Text_Wallpaper"), "/old.png");
  // The language box is empty here, and saving adds no Language key.
  EXPECT_EQ(read("Settings", "Language"), "");

  p->Text_Downloads->setText("/new/");
  p->Salvar_Valores();
  // The old path survived the save with an empty box; a box with text replaces it.
  EXPECT_EQ(read("Preferences", "Path_Downloads"), "/new/");
}

TEST_F(LiveSettings, HidingKeepsTheValues) {
  auto *p = Form_Preferencias::instance();
  p->Check_Ver_Capa->setValue(1);
  p->Show();
  p->Hide();
  // The same object comes back: hiding is not unloading, so nothing is read from the file again.
  EXPECT_EQ(Form_Preferencias::instance(), p);
  EXPECT_EQ(p->Check_Ver_Capa->Value(), 1);
}

} // namespace
