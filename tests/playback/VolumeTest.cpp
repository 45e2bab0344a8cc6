// One volume and one mute on every control surface, with the mouse on the
// main window's bars, and [Settings] Sound.
#include "PlaybackFixture.h"

#include "core/Form_Skin.h"
#include "support/WindowTestHelpers.h"

using namespace playbacktest;

namespace {

class Volume : public PlaybackWindowTest {
protected:
  // Every knob stands at left.
  void expectKnobs(int left) {
    EXPECT_EQ(w->Slide_Som->x(), left);
    EXPECT_EQ(w->Slide_Som_Mini->x(), left);
    EXPECT_EQ(surface->volumeKnob, left);
  }
  static bool samePicture(const QPixmap &a, const char *skinPicture) {
    return a.toImage() == Form_Skin::instance()->picture(skinPicture).toImage();
  }
  void press(QWidget *wid, double x) { WindowTest::mouseDown(wid, QPointF(x, 3)); }
  void moveHeld(QWidget *wid, double x) {
    WindowTest::mouse(wid, QEvent::MouseMove, QPointF(x, 3), Qt::NoButton, Qt::LeftButton);
  }
  void release(QWidget *wid) { WindowTest::mouseUp(wid, QPointF(3, 3)); }
};

} // namespace

TEST_F(Volume, OneVolumeOnEverySurfaceHeldToThePlayersScale) {
  press(w->Picture_Slide_Som, 50);
  expectKnobs(50);
  EXPECT_EQ(w->Wmp->settings()->volume(), 50);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "50");
  EXPECT_EQ(surface->volumeText, "50");
  EXPECT_EQ(surface->volumeRests, 1);

  // A press near the end of the track puts the knob there; the player gets at most 100.
  press(w->Picture_Slide_Som, 109);
  expectKnobs(109);
  EXPECT_EQ(w->Wmp->settings()->volume(), 100);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "109");

  // A drag of the main knob stops at the track's width less the knob's (98).
  press(w->Slide_Som, 3);
  EXPECT_TRUE(samePicture(w->Slide_Som->Picture(), "Slide_Som_Down"));
  moveHeld(w->Slide_Som, -500);
  expectKnobs(0);
  EXPECT_EQ(w->Wmp->settings()->volume(), 0);
  moveHeld(w->Slide_Som, 500);
  expectKnobs(98);
  EXPECT_EQ(w->Wmp->settings()->volume(), 98);
  release(w->Slide_Som);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "98");
  EXPECT_TRUE(samePicture(w->Slide_Som->Picture(), "Slide_Som_Normal"));

  // The mini bar's knob keeps to the main knob's limit, and to its picture.
  const QPixmap miniPicture = w->Slide_Som_Mini->Picture();
  press(w->Slide_Som_Mini, 3);
  moveHeld(w->Slide_Som_Mini, -200);
  expectKnobs(0);
  moveHeld(w->Slide_Som_Mini, 500);
  expectKnobs(98);
  release(w->Slide_Som_Mini);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "98");
  EXPECT_EQ(w->Slide_Som_Mini->Picture().cacheKey(), miniPicture.cacheKey());

  // Passing over a knob without a button applies its place once per move.
  w->Slide_Som->move(30, w->Slide_Som->y());
  w->Wmp->settings()->setVolume(77);
  WindowTest::hover(w->Slide_Som);
  EXPECT_EQ(w->Wmp->settings()->volume(), 30);
}

TEST_F(Volume, MuteAndSoundOnMirroredOnEverySurface) {
  Label *menuItem = w->Menu_Controlos.Load(4);
  press(w->Picture_Slide_Som, 40);
  WindowTest::click(w->Botao_Mudo);
  EXPECT_TRUE(w->Mudo);
  EXPECT_TRUE(w->Wmp->settings()->mute());
  EXPECT_TRUE(surface->mirror.settings()->mute());
  expectKnobs(0);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "40");
  EXPECT_EQ(w->Wmp->settings()->volume(), 40);
  EXPECT_EQ(w->Botao_Mudo->ToolTipText(), "Sound on");
  EXPECT_EQ(w->Botao_Mudo_Mini->ToolTipText(), "Sound on");
  EXPECT_EQ(menuItem->Caption(), "      Sound on"); // after the menu items' blanks
  EXPECT_TRUE(surface->muted);
  EXPECT_EQ(surface->muteTip, "Sound on");
  EXPECT_TRUE(samePicture(w->Botao_Mudo->Picture(), "Som_Off_Normal"));
  w->Verificar_Volume();
  EXPECT_TRUE(w->Wmp->settings()->mute());

  // The mini bar's button turns the sound back on at the chosen volume.
  WindowTest::click(w->Botao_Mudo_Mini);
  EXPECT_FALSE(w->Mudo);
  EXPECT_FALSE(w->Wmp->settings()->mute());
  EXPECT_TRUE(surface->mirror.settings()->mute());
  expectKnobs(40);
  EXPECT_EQ(w->Botao_Mudo->ToolTipText(), "Mute");
  EXPECT_EQ(menuItem->Caption(), "      Mute");
  EXPECT_FALSE(surface->muted);
  EXPECT_EQ(surface->muteTip, "Mute");
  EXPECT_TRUE(samePicture(w->Botao_Mudo->Picture(), "Som_On_Normal"));
  EXPECT_TRUE(samePicture(w->Botao_Mudo_Mini->Picture(), "Som_On_Normal_Mini"));

  // A press on the track while muted brings the sound back there.
  w->Botao_Mudo_Click();
  press(w->Picture_Slide_Som, 70);
  EXPECT_FALSE(w->Mudo);
  EXPECT_FALSE(w->Wmp->settings()->mute());
  expectKnobs(70);
  EXPECT_EQ(w->Wmp->settings()->volume(), 70);
  EXPECT_FALSE(surface->muted);

  // A drag while muted stays muted until the release, where the knob stays.
  w->Botao_Mudo_Click();
  press(w->Slide_Som, 3);
  moveHeld(w->Slide_Som, 13);
  expectKnobs(10);
  EXPECT_TRUE(w->Wmp->settings()->mute());
  release(w->Slide_Som);
  EXPECT_FALSE(w->Mudo);
  EXPECT_FALSE(w->Wmp->settings()->mute());
  EXPECT_TRUE(surface->mirror.settings()->mute());
  expectKnobs(10);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "10");
}

TEST_F(Volume, ALanguagePassWhileMutedKeepsTheSoundOnTexts) {
  Label *menuItem = w->Menu_Controlos.Load(4);
  WindowTest::click(w->Botao_Mudo);
  ASSERT_TRUE(w->Mudo);
  w->Carregar_Idioma();
  w->afterLanguageRefresh();
  EXPECT_EQ(w->Botao_Mudo->ToolTipText(), "Sound on");
  EXPECT_EQ(w->Botao_Mudo_Mini->ToolTipText(), "Sound on");
  EXPECT_EQ(menuItem->Caption(), "      Sound on");
  EXPECT_EQ(surface->muteTip, "Sound on");
  EXPECT_TRUE(samePicture(w->Botao_Mudo->Picture(), "Som_Off_Normal"));

  WindowTest::click(w->Botao_Mudo);
  w->Carregar_Idioma();
  w->afterLanguageRefresh();
  EXPECT_EQ(w->Botao_Mudo->ToolTipText(), "Mute");
  EXPECT_EQ(menuItem->Caption(), "      Mute");
}

TEST_F(Volume, SoundSettingRestoredWithinTheScale) {
  const struct {
    const char *file;
    int volume;
  } cases[] = {
      {"[Settings]\r\nSound=75\r\n", 75},   {"[Settings]\r\nSound= 42 \r\n", 42},
      {"[Settings]\r\nSound=abc\r\n", 60},  {"[Settings]\r\nLanguage=English\r\n", 60},
      {"[Settings]\r\nSound=250\r\n", 100}, {"[Settings]\r\nSound=-5\r\n", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    folder.write("Options/Properties.ini", c.file);
    w->Mudo = true;
    w->restoreVolumeSetting();
    expectKnobs(c.volume);
    EXPECT_EQ(w->Text_Slide_Som->Text(), QString::number(c.volume));
    EXPECT_EQ(w->Wmp->settings()->volume(), c.volume);
    EXPECT_FALSE(w->Mudo);
  }

  // Muted, the chosen volume stays in Text_Slide_Som, which the close writes back.
  press(w->Picture_Slide_Som, 33);
  w->Botao_Mudo_Click();
  expectKnobs(0);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "33");
}
