// A seek made at any moment of an item's load is carried out: the item is heard
// from there, and its position reads from there once the engine has settled.
#include "EngineSpy.h"
#include "PlayerTestSupport.h"
#include "SoundPeer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace playertest;

namespace {

// When the seek is made.
enum class Moment {
  WithTheAddress,      // at once after setURL
  WhileTheServerHolds, // the engine has asked the server, which answers a second later
  OnceTheEngineHasIt,  // the engine has told it loaded the file; the player has not its values
  OnceLoaded,          // at once after Playing
};

struct Case {
  const char *name;
  bool http;
  Moment moment;
};

const char *name(Moment m) {
  switch (m) {
  case Moment::WithTheAddress:
    return "WithTheAddress";
  case Moment::WhileTheServerHolds:
    return "WhileTheServerHolds";
  case Moment::OnceTheEngineHasIt:
    return "OnceTheEngineHasIt";
  case Moment::OnceLoaded:
    break;
  }
  return "OnceLoaded";
}

void PrintTo(Moment m, std::ostream *out) {
  *out << name(m);
}

void PrintTo(const Case &c, std::ostream *out) {
  *out << c.name;
}

// The moment a player's item first counts as loaded (Playing): the samples the
// sound peer had heard by then, and the position read then.
class LoadedMoment : public QObject {
public:
  LoadedMoment(MediaPlayer &p, const SoundPeer *sound = nullptr) {
    QObject::connect(&p, &MediaPlayer::PlayStateChange, this, [this, &p, sound](int state) {
      if (state == PlayState::Playing && !seen) {
        seen = true;
        heard = sound ? sound->heardSamples() : 0;
        read = p.controls()->currentPosition();
      }
    });
  }
  bool seen = false;
  qint64 heard = -1;
  double read = -1;
};

// A file that is silent for 4 s, then a tone for 4 s, heard through a sound
// server of the test's own; the seek goes a second into the tone.
class SeekWhileLoading : public ::testing::TestWithParam<Case> {
protected:
  static void SetUpTestSuite() { testMedia(); }
  void SetUp() override {
    ASSERT_TRUE(sound.failure().isEmpty()) << sound.failure().toStdString();
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
    MediaPlayer::setNetworkTimeout(5.0);
  }
  void TearDown() override {
    enginespy::release();
    MediaPlayer::setOutputMode(before);
  }

  SoundPeer sound;
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

} // namespace

TEST_P(SeekWhileLoading, IsHeardAndReadFromWhereItWent) {
  const Case c = GetParam();
  constexpr double target = 5.0;
  constexpr int loud = 1000; // the tone peaks near 4000 at full volume
  std::unique_ptr<Peer> server;
  QString address = testMedia().late;
  if (c.http) {
    server = std::make_unique<Peer>(
        QStringLiteral("http_file_server.py"),
        QStringList{"--root", testMedia().folder, "--ranges", "--hold", "1"});
    ASSERT_TRUE(server->started());
    address = server->url(QStringLiteral("late.mp3"));
  }

  MediaPlayer p;
  const LoadedMoment atLoad(p, &sound);
  if (c.moment == Moment::OnceTheEngineHasIt) {
    enginespy::holdAfter(MPV_EVENT_FILE_LOADED);
  }
  p.setURL(address);
  switch (c.moment) {
  case Moment::WithTheAddress:
    break;
  case Moment::WhileTheServerHolds:
    // The first request is the player's look at the address, the second the engine's.
    ASSERT_TRUE(waitUntil([&] { return server->lines().size() >= 2; }));
    break;
  case Moment::OnceTheEngineHasIt:
    ASSERT_TRUE(waitUntil(enginespy::holding));
    break;
  case Moment::OnceLoaded:
    ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Playing; }));
    break;
  }
  if (c.moment != Moment::OnceLoaded) {
    EXPECT_EQ(p.playState(), PlayState::Transitioning);
  }
  p.controls()->setCurrentPosition(target);
  const qint64 soughtAt = sound.heardSamples();
  EXPECT_NEAR(p.controls()->currentPosition(), target, 0.01);
  enginespy::release();

  ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Playing; }));
  const qint64 from = std::max(soughtAt, atLoad.heard);
  // Heard from there at once: the tone, not the silence before it.
  ASSERT_TRUE(waitUntil([&] { return sound.heardSamples() - from > SoundPeer::Rate * 3 / 2; }));
  const double toneAfter = sound.secondsUntilLouderThan(from, loud);
  EXPECT_GE(toneAfter, 0.0) << "the tone never heard";
  EXPECT_LE(toneAfter, 1.0) << "the item played from the start";
  if (c.moment != Moment::OnceLoaded) {
    EXPECT_NEAR(atLoad.read, target, 0.01) << "read when the item counts as loaded";
  }
  // Read from there: 1.5 s after the seek or the start, whichever came later.
  EXPECT_GE(p.controls()->currentPosition(), target + 0.8);
  EXPECT_LE(p.controls()->currentPosition(), target + 2.5);
  EXPECT_EQ(p.lastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Player, SeekWhileLoading,
    ::testing::Values(Case{"LocalWithTheAddress", false, Moment::WithTheAddress},
                      Case{"LocalOnceTheEngineHasIt", false, Moment::OnceTheEngineHasIt},
                      Case{"LocalOnceLoaded", false, Moment::OnceLoaded},
                      Case{"HttpWithTheAddress", true, Moment::WithTheAddress},
                      Case{"HttpWhileTheServerHolds", true, Moment::WhileTheServerHolds},
                      Case{"HttpOnceTheEngineHasIt", true, Moment::OnceTheEngineHasIt},
                      Case{"HttpOnceLoaded", true, Moment::OnceLoaded}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A stop while the item loads puts it back at the start, over a seek made
// before it: play then starts it from there.
TEST_F(SeekWhileLoading, AStopWhileLoadingGoesBackToTheStart) {
  for (const Moment moment : {Moment::WithTheAddress, Moment::OnceTheEngineHasIt}) {
    SCOPED_TRACE(name(moment));
    MediaPlayer p;
    StateLog log(&p);
    if (moment == Moment::OnceTheEngineHasIt) {
      enginespy::holdAfter(MPV_EVENT_FILE_LOADED);
    }
    p.setURL(testMedia().late);
    if (moment == Moment::OnceTheEngineHasIt) {
      ASSERT_TRUE(waitUntil(enginespy::holding));
    }
    p.controls()->setCurrentPosition(5.0);
    p.controls()->stop();
    enginespy::release();
    ASSERT_TRUE(waitUntil([&] { return log.items.size() == 1; })); // loaded
    EXPECT_EQ(p.playState(), PlayState::Stopped);
    EXPECT_EQ(p.controls()->currentPosition(), 0.0);

    p.controls()->play();
    const qint64 from = sound.heardSamples();
    ASSERT_TRUE(waitUntil([&] { return sound.heardSamples() - from > SoundPeer::Rate * 3 / 2; }));
    EXPECT_LT(sound.peakBefore(sound.heardSamples(), 1.5), 30) << "not the silence it starts with";
    EXPECT_GE(p.controls()->currentPosition(), 1.0);
    EXPECT_LE(p.controls()->currentPosition(), 2.5);
  }
}

// An online item sought while its address is looked at (its load starts there),
// then sought back while the engine loads it: the second place is heard, and
// read from the moment the item counts as loaded.
TEST_F(SeekWhileLoading, ASecondSeekBackDuringAnOnlineItemsLoadWins) {
  for (const Moment moment : {Moment::WhileTheServerHolds, Moment::OnceTheEngineHasIt}) {
    SCOPED_TRACE(name(moment));
    Peer server(QStringLiteral("http_file_server.py"),
                {"--root", testMedia().folder, "--ranges", "--hold", "1"});
    ASSERT_TRUE(server.started());
    MediaPlayer p;
    const LoadedMoment atLoad(p, &sound);
    if (moment == Moment::OnceTheEngineHasIt) {
      enginespy::holdAfter(MPV_EVENT_FILE_LOADED);
    }
    p.setURL(server.url(QStringLiteral("late.mp3")));
    p.controls()->setCurrentPosition(5.0); // into the tone
    if (moment == Moment::WhileTheServerHolds) {
      ASSERT_TRUE(waitUntil([&] { return server.lines().size() >= 2; }));
    } else {
      ASSERT_TRUE(waitUntil(enginespy::holding));
    }
    p.controls()->setCurrentPosition(1.0); // back into the silence before it
    EXPECT_EQ(p.controls()->currentPosition(), 1.0);
    enginespy::release();

    ASSERT_TRUE(waitUntil([&] { return atLoad.seen; }));
    EXPECT_NEAR(atLoad.read, 1.0, 0.01);
    ASSERT_TRUE(
        waitUntil([&] { return sound.heardSamples() - atLoad.heard > SoundPeer::Rate * 3 / 2; }));
    EXPECT_LT(sound.peakBefore(sound.heardSamples(), 1.5), 30) << "the tone, from the first seek";
    EXPECT_GE(p.controls()->currentPosition(), 1.8);
    EXPECT_LE(p.controls()->currentPosition(), 3.5);
  }
}

namespace {

// The video window's silent player: a seek made while a video loads.
class SilentSeekWhileLoading : public ::testing::TestWithParam<Moment> {
protected:
  static void SetUpTestSuite() { testMedia(); }
  void SetUp() override { MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless); }
  void TearDown() override {
    enginespy::release();
    MediaPlayer::setOutputMode(before);
  }
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

} // namespace

TEST_P(SilentSeekWhileLoading, APlayerWithPicturesFollowsIt) {
  constexpr double target = 6.0;
  MediaPlayer p(nullptr, {}, MediaPlayer::Sound::Silent);
  const LoadedMoment atLoad(p);
  if (GetParam() == Moment::OnceTheEngineHasIt) {
    enginespy::holdAfter(MPV_EVENT_FILE_LOADED);
  }
  p.setURL(testMedia().film);
  if (GetParam() == Moment::OnceTheEngineHasIt) {
    ASSERT_TRUE(waitUntil(enginespy::holding));
  }
  p.controls()->setCurrentPosition(target);
  enginespy::release();
  ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Playing; }));
  EXPECT_TRUE(p.hasVideo());
  EXPECT_NEAR(atLoad.read, target, 0.01);
  // It plays on from there once the engine has said where it is.
  ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > target + 0.3; }, 5000));
  EXPECT_LT(p.controls()->currentPosition(), target + 2.0);
}

INSTANTIATE_TEST_SUITE_P(Player, SilentSeekWhileLoading,
                         ::testing::Values(Moment::WithTheAddress, Moment::OnceTheEngineHasIt),
                         [](const ::testing::TestParamInfo<Moment> &info) {
                           return std::string(name(info.param));
                         });
