#include "PlayerTestSupport.h"
#include "SoundPeer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace playertest;

namespace {

// Players heard through a sound server of the test's own.
class HeardVolume : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(sound.failure().isEmpty()) << sound.failure().toStdString();
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
  }
  void TearDown() override { MediaPlayer::setOutputMode(before); }

  SoundPeer sound;
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

// A mute or a lower volume reaches the listener within 0.3 s, through a real
// sound server, whatever sound the output already holds.
TEST_F(HeardVolume, ChangesAreHeardWithinAFewTenthsOfASecond) {
  struct Case {
    const char *name;
    std::function<void(MediaPlayer &)> change;
    int quietLevel; // of 32767; the tone peaks near 3000
  };
  const QList<Case> cases = {
      {"mute", [](MediaPlayer &p) { p.settings()->setMute(true); }, 30},
      {"volume 100 to 30", [](MediaPlayer &p) { p.settings()->setVolume(30); }, 400},
  };
  for (const Case &c : cases) {
    MediaPlayer p;
    p.setURL(testMedia().mp3);
    ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > 1.0; })) << c.name;
    const qint64 at = sound.heardSamples();
    c.change(p);
    waitUntil([] { return false; }, 1300);
    EXPECT_GT(sound.peakBefore(at, 0.3), 1000) << c.name << ": the tone was heard before";
    const double late = sound.secondsUntilQuieterThan(at, c.quietLevel);
    EXPECT_GE(late, 0.0) << c.name << ": never heard";
    EXPECT_LE(late, 0.3) << c.name;
  }
}

// The sound server opens each output at a volume of its own: a volume or a mute
// chosen before the first item, or during one, holds through the next item.
TEST_F(HeardVolume, ChoiceHoldsThroughTheNextItem) {
  struct Case {
    const char *name;
    std::function<void(MediaPlayer &)> choose;
    int loudest; // of 32767; the tone peaks near 3000, near 80 at volume 30
    int softest;
  };
  const QList<Case> cases = {
      {"mute", [](MediaPlayer &p) { p.settings()->setMute(true); }, 30, 0},
      {"volume 30", [](MediaPlayer &p) { p.settings()->setVolume(30); }, 400, 30},
  };
  for (const Case &c : cases) {
    MediaPlayer p;
    c.choose(p);
    for (const QString &item : {testMedia().mp3, testMedia().wav}) {
      const qint64 from = sound.heardSamples();
      p.setURL(item);
      ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > 1.5; })) << c.name;
      const double span = double(sound.heardSamples() - from) / SoundPeer::Rate;
      const int peak = sound.peakBefore(sound.heardSamples(), span);
      EXPECT_LT(peak, c.loudest) << c.name << ", " << item.toStdString();
      EXPECT_GE(peak, c.softest) << c.name << ", " << item.toStdString() << ": nothing heard";
    }
  }
}

// A mute or a lower volume chosen while an item plays holds through the next
// item from its first sound, and lifted in that item it is heard again: the
// output's own buffer, filled at the choice, does not keep it.
TEST_F(HeardVolume, ChoiceDuringAnItemHoldsThroughTheNextAndLifts) {
  struct Case {
    const char *name;
    std::function<void(MediaPlayer &)> choose, lift;
    int loudest; // of 32767 in the next item; the tone peaks near 3000
  };
  const QList<Case> cases = {
      {"mute", [](MediaPlayer &p) { p.settings()->setMute(true); },
       [](MediaPlayer &p) { p.settings()->setMute(false); }, 30},
      {"volume 30", [](MediaPlayer &p) { p.settings()->setVolume(30); },
       [](MediaPlayer &p) { p.settings()->setVolume(100); }, 400},
  };
  for (const Case &c : cases) {
    MediaPlayer p;
    p.setURL(testMedia().wav);
    ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > 1.0; })) << c.name;
    c.choose(p);
    waitUntil([] { return false; }, 300);
    const qint64 from = sound.heardSamples();
    p.setURL(testMedia().mp3);
    ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > 1.0; })) << c.name;
    const double span = double(sound.heardSamples() - from) / SoundPeer::Rate;
    EXPECT_LT(sound.peakBefore(sound.heardSamples(), span), c.loudest) << c.name;
    c.lift(p);
    waitUntil([] { return false; }, 2300);
    EXPECT_GT(sound.peakBefore(sound.heardSamples(), 0.4), 1000) << c.name << ": not heard again";
  }
}

} // namespace
