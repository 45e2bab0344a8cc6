// The player's getters never call into the engine: the calls of libmpv that
// wait on it are seen on their way by the engine spy.
#include "EngineSpy.h"
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(PlayerGettersTest, GettersNeverCallTheEngine) {
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
  MediaPlayer::setNetworkTimeout(2.0);
  SilentServer silent;
  ASSERT_GT(silent.port(), 0);

  MediaPlayer playing;
  MediaPlayer paused;
  MediaPlayer opening; // waits on a server that never answers
  playing.settings()->setVolume(40);
  playing.setURL(testMedia().mp3);
  paused.setURL(testMedia().video);
  opening.setURL(QStringLiteral("http://127.0.0.1:%1/radio").arg(silent.port()));
  ASSERT_TRUE(waitUntil([&] {
    return playing.playState() == PlayState::Playing && paused.playState() == PlayState::Playing &&
           playing.controls()->currentPosition() > 0.2;
  }));
  paused.controls()->pause();
  paused.controls()->setCurrentPosition(1.5);

  // Event handling does reach the engine: the spy sees it.
  enginespy::countCalls(true);
  waitUntil([] { return false; }, 100);
  enginespy::countCalls(false);
  EXPECT_GT(enginespy::calls(), 0);
  enginespy::resetCalls();

  const auto readAll = [](MediaPlayer &p) {
    double sum = p.controls()->currentPosition() + p.currentMedia()->duration() + p.playState() +
                 p.settings()->volume() + (p.settings()->mute() ? 1 : 0);
    sum += p.currentMedia()->durationString().size() + p.currentMedia()->name().size() +
           p.currentMedia()->sourceURL().size() +
           p.currentMedia()->getItemInfo(QStringLiteral("Title")).size() + p.subtitleFiles().size();
    return sum;
  };
  enginespy::countCalls(true);
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    sum += readAll(playing) + readAll(paused) + readAll(opening);
  }
  enginespy::countCalls(false);
  EXPECT_EQ(enginespy::calls(), 0);
  EXPECT_GT(sum, 0);

  // The values read are the ones just set or reported.
  EXPECT_EQ(playing.settings()->volume(), 40);
  EXPECT_NEAR(playing.currentMedia()->duration(), 4.0, 0.15);
  EXPECT_NEAR(paused.controls()->currentPosition(), 1.5, 0.05);
  EXPECT_EQ(paused.playState(), PlayState::Paused);
  EXPECT_EQ(opening.playState(), PlayState::Transitioning);
  EXPECT_EQ(opening.controls()->currentPosition(), 0.0);
}
