// A seek past what a slow server has sent: with range support the engine gets
// there and the position reads from there; without it the engine plays on
// from where it was, and so does the position.
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>

using namespace playertest;

namespace {

struct Case {
  const char *name;
  bool ranges;
};

void PrintTo(const Case &c, std::ostream *out) {
  *out << c.name;
}

class SeekOnASlowServer : public ::testing::TestWithParam<Case> {
protected:
  static void SetUpTestSuite() { testMedia(); }
  void SetUp() override {
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
    MediaPlayer::setNetworkTimeout(5.0);
  }
  void TearDown() override { MediaPlayer::setOutputMode(before); }
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

} // namespace

TEST_P(SeekOnASlowServer, ThePositionIsWhereTheEnginePlays) {
  // 30 s at 128 kbit/s sent at four times its pace: 20 s is far past what has
  // arrived a second into it.
  constexpr double target = 20.0;
  QStringList args{"--root", testMedia().folder, "--rate", "64000"};
  if (GetParam().ranges) {
    args << "--ranges";
  }
  Peer server(QStringLiteral("http_file_server.py"), args);
  ASSERT_TRUE(server.started());
  MediaPlayer p;
  p.setURL(server.url(QStringLiteral("longer.mp3")));
  const auto position = [&] { return p.controls()->currentPosition(); };
  ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Playing && position() > 1.0; }));
  p.controls()->setCurrentPosition(target);
  EXPECT_EQ(position(), target);

  // Watched for 4 s of playing (with range support, until it runs on from the
  // target): how long it kept one value, where it went.
  const bool ranges = GetParam().ranges;
  QElapsedTimer clock;
  clock.start();
  double last = position();
  qint64 since = 0;
  qint64 longestStill = 0;
  qint64 leftTarget = -1;
  double lowest = last;
  qint64 playing = 0;
  while ((playing < 4000 || (ranges && position() < target + 1.0)) && clock.elapsed() < 15000) {
    const qint64 before = clock.elapsed();
    waitUntil([] { return false; }, 20);
    const double now = position();
    const qint64 at = clock.elapsed();
    if (p.playState() == PlayState::Playing) {
      playing += at - before;
    }
    if (now != last) {
      last = now;
      since = at;
    } else if (p.playState() == PlayState::Playing) {
      longestStill = std::max(longestStill, at - since);
    }
    if (leftTarget < 0 && now != target) {
      leftTarget = at;
    }
    lowest = std::min(lowest, now);
  }
  if (ranges) {
    // It reads the target until the engine has got there, and runs on from it.
    EXPECT_GE(lowest, target);
    EXPECT_GE(position(), target + 1.0);
    EXPECT_LT(position(), target + 5.0);
  } else {
    // The engine played on from where it was.
    EXPECT_GE(leftTarget, 0) << "the position stood on the target";
    EXPECT_LE(leftTarget, 2000);
    EXPECT_LE(longestStill, 1000) << "the position stood still while playing";
    EXPECT_GT(position(), 4.0);
    EXPECT_LT(position(), 10.0);
  }
  EXPECT_EQ(p.lastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(Player, SeekOnASlowServer,
                         ::testing::Values(Case{"WithoutRanges", false}, Case{"WithRanges", true}),
                         [](const ::testing::TestParamInfo<Case> &info) {
                           return std::string(info.param.name);
                         });
