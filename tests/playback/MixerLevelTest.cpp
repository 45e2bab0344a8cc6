// The volume and mute set for the program in the desktop's mixer are the user's
// choice on every surface, heard at the next item, saved at the close; a start
// lifts a mute the sound server remembers.
#include "PlaybackFixture.h"
#include "PlayerTestSupport.h"
#include "SoundPeer.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "support/WindowTestHelpers.h"

using namespace playbacktest;
using playertest::waitUntil;

namespace {

class MixerLevel : public PlaybackWindowTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(sound.failure().isEmpty()) << sound.failure().toStdString();
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
    PlaybackWindowTest::SetUp();
  }
  void TearDown() override {
    PlaybackWindowTest::TearDown();
    MediaPlayer::setOutputMode(before);
  }
  void expectKnobs(int left) {
    EXPECT_EQ(w->Slide_Som->x(), left);
    EXPECT_EQ(w->Slide_Som_Mini->x(), left);
    EXPECT_EQ(surface->volumeKnob, left);
  }
  // The program's one stream at the server; index -1 while there is not one.
  SoundPeer::Stream stream() {
    const QList<SoundPeer::Stream> all = sound.streams();
    return all.size() == 1 ? all[0] : SoundPeer::Stream{};
  }
  QString setting(const char *section, const char *key) {
    return Module_INI::Ler_INI(section, key, Module_Geral::Ficheiro_Propriedades);
  }

  SoundPeer sound{SoundPeer::Recording::Off};
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

} // namespace

TEST_F(MixerLevel, TheMixersLevelIsTheUsersChoice) {
  fill(w->Grelha_Musica, {{media().longs[0], "One"}, {media().longs[1], "Two"}});
  WindowTest::mouseDown(w->Picture_Slide_Som, QPointF(70, 3));
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitPlaying());
  // The stream opens at the level the server remembers, and has the program's
  // before the item is heard.
  EXPECT_TRUE(waitUntil([&] { return stream().volume == 70; }));
  SoundPeer::Stream s = stream();

  // The mixer's volume moves every knob and is the chosen volume.
  ASSERT_TRUE(sound.setStreamVolume(s.index, 40));
  EXPECT_TRUE(waitUntil([&] { return w->Slide_Som->x() == 40; }, 3000));
  expectKnobs(40);
  EXPECT_EQ(w->Text_Slide_Som->Text(), "40");
  EXPECT_EQ(surface->volumeText, "40");
  EXPECT_EQ(w->Wmp->settings()->volume(), 40);

  // The next item plays at it; the close saves it.
  w->Botao_Seguinte_Click();
  ASSERT_TRUE(waitUntil([&] {
    return w->Wmp->playState() == PlayState::Playing && stream().index >= 0 &&
           stream().index != s.index;
  }));
  EXPECT_TRUE(waitUntil([&] { return w->Wmp->controls()->currentPosition() > 0.3; }));
  s = stream();
  EXPECT_EQ(s.volume, 40);
  EXPECT_FALSE(s.mute);
  EXPECT_TRUE(w->saveForNextStart().isEmpty());
  EXPECT_EQ(setting("Settings", "Sound"), "40");

  // The mixer's mute shows as the program's own: knobs down, pictures and texts.
  ASSERT_TRUE(sound.setStreamMute(s.index, true));
  EXPECT_TRUE(waitUntil([&] { return w->Mudo; }, 3000));
  expectKnobs(0);
  EXPECT_TRUE(surface->muted);
  EXPECT_EQ(w->Botao_Mudo->ToolTipText(), "Sound on");
  EXPECT_EQ(w->Text_Slide_Som->Text(), "40");
  // Un-muted with the program's own button, the knobs come back to the volume.
  WindowTest::click(w->Botao_Mudo);
  EXPECT_FALSE(w->Mudo);
  expectKnobs(40);
  EXPECT_TRUE(waitUntil([&] { return !stream().mute; }, 3000));

  // Muted in the mixer again, then the program ends and starts anew: the mute
  // is not kept, the volume is.
  ASSERT_TRUE(sound.setStreamMute(stream().index, true));
  EXPECT_TRUE(waitUntil([&] { return w->Mudo; }, 3000));
  EXPECT_TRUE(w->saveForNextStart().isEmpty());
  TearDown();
  SetUp();
  w->restoreVolumeSetting();
  EXPECT_FALSE(w->Mudo);
  expectKnobs(40);
  fill(w->Grelha_Musica, {{media().longs[2], "Three"}});
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitPlaying());
  EXPECT_TRUE(waitUntil([&] { return !stream().mute; }, 3000)) << "the remembered mute stays";
  EXPECT_EQ(stream().volume, 40);
}

// A level above the player's scale, set in the mixer, is the top of the scale on
// every surface: each volume knob at 100 on its track (whose clicks reach 109),
// 100 saved at the close. The stream keeps the mixer's level.
TEST_F(MixerLevel, AMixersLevelAbove100IsTheTopOfTheScale) {
  Form_Mini_Player *compact = Form_Mini_Player::instance();
  Form_PopUp *popUp = Form_PopUp::instance();
  const struct {
    const char *name;
    QWidget *track, *knob;
  } knobs[] = {{"main bar", w->Picture_Slide_Som, w->Slide_Som},
               {"mini bar", w->Picture_Slide_Som_Mini, w->Slide_Som_Mini},
               {"compact player", compact->Picture_Slide_Som, compact->Slide_Som},
               {"pop-up", popUp->Picture_Slide_Som, popUp->Slide_Som}};
  fill(w->Grelha_Musica, {{media().longs[0], "One"}});
  WindowTest::mouseDown(w->Picture_Slide_Som, QPointF(70, 3));
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitPlaying());
  ASSERT_TRUE(waitUntil([&] { return stream().volume == 70; }));

  ASSERT_TRUE(sound.setStreamVolume(stream().index, 150));
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->settings()->volume() == 150; }, 3000));
  WindowTest::settle();
  for (const auto &k : knobs) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.knob->x(), 100);
    EXPECT_LT(k.knob->x(), k.track->width()) << "drawn past its track";
  }
  EXPECT_EQ(w->Text_Slide_Som->Text(), "100");
  EXPECT_EQ(stream().volume, 150);

  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_EQ(setting("Settings", "Sound"), "100");
}
