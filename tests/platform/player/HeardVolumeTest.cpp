#include "PlayerTestSupport.h"
#include "SoundPeer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

using namespace playertest;

namespace {

struct Level {
  int volume = 0;
  bool mute = false;
};

void choose(MediaPlayer &p, Level l) {
  p.settings()->setVolume(l.volume);
  p.settings()->setMute(l.mute);
}

// Runs the event loop for a while.
void runFor(int ms) {
  waitUntil([] { return false; }, ms);
}

// Players heard through a sound server of the test's own, which remembers the
// level last set for the program's streams, as a desktop's does.
class HeardVolume : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(sound.failure().isEmpty()) << sound.failure().toStdString();
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
    full = fullPeak();
    ASSERT_GT(full, 1000) << "the tone was not heard";
  }
  void TearDown() override { MediaPlayer::setOutputMode(before); }

  // The tone's loudest sample at volume 100.
  int fullPeak() {
    MediaPlayer p;
    p.setURL(testMedia().mp3);
    if (!waitUntil([&] { return p.controls()->currentPosition() > 1.2; })) {
      return 0;
    }
    return sound.peakBefore(sound.heardSamples(), 0.5);
  }
  // The loudest sample heard at a level (the server's volume scale is cubic).
  int peakAt(Level l) const { return l.mute ? 0 : int(full * std::pow(l.volume / 100.0, 3)); }
  // A peak heard at the level, and not at another one.
  bool heardAt(int peak, Level l) const {
    if (l.mute || peakAt(l) < 40) {
      return peak < 30;
    }
    return peak >= peakAt(l) * 0.75 && peak <= peakAt(l) * 1.25;
  }
  // Plays until the position passes `seconds`.
  bool playPast(MediaPlayer &p, double seconds) {
    return waitUntil([&] { return p.controls()->currentPosition() > seconds; });
  }

  SoundPeer sound;
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
  int full = 0;
};

// Where the user changes the level: while an item plays, in the item that
// follows a Next, or while stopped before Play.
enum class When { DuringAnItem, AfterANext, StoppedThenPlay };

class EveryChangeIsHeardAtOnce : public HeardVolume, public ::testing::WithParamInterface<When> {};

// Every change is heard within 0.3 s of the call (of the Play, when made while
// stopped), and the item then plays at the new level: never at the level twice
// over, nor at the level the item started at.
TEST_P(EveryChangeIsHeardAtOnce, InEveryDirection) {
  struct Change {
    const char *name;
    Level from, to;
  };
  const QList<Change> changes = {
      {"raise", {30, false}, {90, false}},
      {"lower", {90, false}, {30, false}},
      {"mute", {60, false}, {60, true}},
      {"un-mute", {60, true}, {60, false}},
  };
  for (const Change &c : changes) {
    SCOPED_TRACE(c.name);
    MediaPlayer p;
    choose(p, c.from);
    if (GetParam() == When::AfterANext) {
      p.setURL(testMedia().wav);
      ASSERT_TRUE(playPast(p, 0.5));
    }
    p.setURL(testMedia().mp3);
    ASSERT_TRUE(playPast(p, 1.0));
    qint64 at = 0;
    if (GetParam() == When::StoppedThenPlay) {
      p.controls()->stop();
      runFor(300);
      choose(p, c.to);
      at = sound.heardSamples();
      p.controls()->play();
    } else {
      at = sound.heardSamples();
      choose(p, c.to);
    }
    if (GetParam() != When::StoppedThenPlay) {
      EXPECT_TRUE(heardAt(sound.peakBefore(at, 0.4), c.from))
          << "before the change: " << sound.peakBefore(at, 0.4) << " for " << peakAt(c.from);
    }
    runFor(1300);
    const int now = peakAt(c.to);
    const int was = GetParam() == When::StoppedThenPlay ? 0 : peakAt(c.from);
    double late = 0;
    if (now > was) {
      late = sound.secondsUntilLouderThan(at, int(now * 0.75));
    } else if (GetParam() != When::StoppedThenPlay) {
      late = sound.secondsUntilQuieterThan(at, std::max(int(now * 1.25), 30));
    }
    EXPECT_GE(late, 0.0) << "never heard";
    EXPECT_LE(late, 0.3);
    if (GetParam() == When::StoppedThenPlay) {
      const double since = double(sound.heardSamples() - at) / SoundPeer::Rate;
      EXPECT_TRUE(now < 40 ? sound.peakBefore(sound.heardSamples(), since) < 30
                           : sound.peakBefore(sound.heardSamples(), since) <= now * 1.25)
          << "louder than the new level after Play: "
          << sound.peakBefore(sound.heardSamples(), since);
    }
    const int level = sound.peakBefore(sound.heardSamples(), 0.5);
    EXPECT_TRUE(heardAt(level, c.to)) << "heard " << level << " for " << now;
  }
}

INSTANTIATE_TEST_SUITE_P(HeardVolume, EveryChangeIsHeardAtOnce,
                         ::testing::Values(When::DuringAnItem, When::AfterANext,
                                           When::StoppedThenPlay),
                         [](const ::testing::TestParamInfo<When> &info) -> std::string {
                           switch (info.param) {
                           case When::DuringAnItem:
                             return "DuringAnItem";
                           case When::AfterANext:
                             return "InTheItemAfterANext";
                           case When::StoppedThenPlay:
                             return "OnPlayAfterAChangeWhileStopped";
                           }
                           return "";
                         });

// The server gives each new stream the level it remembers for the program: a
// player's choice holds from the first sound of its first item, and a start,
// whose choice is unmuted, lifts a mute the server remembers.
TEST_F(HeardVolume, TheFirstSoundOfAnItemIsAtTheChoice) {
  struct Case {
    const char *name;
    Level remembered, chosen;
  };
  const QList<Case> cases = {
      {"remembered loud, chosen soft", {100, false}, {30, false}},
      {"remembered loud, chosen muted", {100, false}, {60, true}},
      {"remembered muted, chosen loud", {60, true}, {90, false}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    {
      MediaPlayer earlier;
      earlier.setURL(testMedia().wav);
      ASSERT_TRUE(playPast(earlier, 0.3));
      const QList<SoundPeer::Stream> streams = sound.streams();
      ASSERT_EQ(streams.size(), 1);
      ASSERT_TRUE(sound.setStreamVolume(streams[0].index, c.remembered.volume));
      ASSERT_TRUE(sound.setStreamMute(streams[0].index, c.remembered.mute));
    }
    runFor(200);
    MediaPlayer p;
    choose(p, c.chosen);
    const qint64 from = sound.heardSamples();
    p.setURL(testMedia().mp3);
    ASSERT_TRUE(playPast(p, 1.5));
    const double span = double(sound.heardSamples() - from) / SoundPeer::Rate;
    const int peak = sound.peakBefore(sound.heardSamples(), span);
    EXPECT_TRUE(heardAt(peak, c.chosen)) << "heard " << peak << " for " << peakAt(c.chosen);
    const QList<SoundPeer::Stream> streams = sound.streams();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].mute, c.chosen.mute);
    EXPECT_EQ(streams[0].volume, c.chosen.volume);
  }
}

// A level set in the desktop's mixer is the player's choice: it reads it, says so,
// and the next item plays at it; the player's own changes, however fast, are not
// taken for the mixer's.
TEST_F(HeardVolume, TheMixersLevelIsTheChoice) {
  MediaPlayer p;
  QList<Level> told;
  QObject::connect(&p, &MediaPlayer::StreamLevelChange, [&](int volume, bool mute) {
    told.append({volume, mute});
  });
  choose(p, {70, false});
  p.setURL(testMedia().wav);
  ASSERT_TRUE(playPast(p, 0.5));
  // A drag: a volume at every mouse move, the server's reports of each coming
  // in between.
  for (int v = 71; v <= 90; ++v) {
    p.settings()->setVolume(v);
    runFor(5);
  }
  p.settings()->setMute(true);
  runFor(5);
  p.settings()->setMute(false);
  runFor(500);
  EXPECT_EQ(told.size(), 0) << "the player's own change taken for the mixer's";
  EXPECT_EQ(p.settings()->volume(), 90);

  QList<SoundPeer::Stream> streams = sound.streams();
  ASSERT_EQ(streams.size(), 1);
  EXPECT_EQ(streams[0].volume, 90);
  ASSERT_TRUE(sound.setStreamVolume(streams[0].index, 40));
  ASSERT_TRUE(waitUntil([&] { return told.size() > 0; }, 3000)) << "the mixer's level not told";
  EXPECT_EQ(told.size(), 1);
  EXPECT_EQ(told.value(0).volume, 40);
  EXPECT_FALSE(told.value(0).mute);
  told.clear();
  EXPECT_EQ(p.settings()->volume(), 40);
  EXPECT_FALSE(p.settings()->mute());

  // The next item plays at the mixer's level from its first sound.
  p.controls()->stop();
  runFor(300);
  const qint64 from = sound.heardSamples();
  p.setURL(testMedia().mp3);
  ASSERT_TRUE(playPast(p, 1.5));
  const double span = double(sound.heardSamples() - from) / SoundPeer::Rate;
  EXPECT_TRUE(heardAt(sound.peakBefore(sound.heardSamples(), span), {40, false}))
      << "heard " << sound.peakBefore(sound.heardSamples(), span) << " for " << peakAt({40, false});
  streams = sound.streams();
  ASSERT_EQ(streams.size(), 1);
  EXPECT_EQ(streams[0].volume, 40);

  // A mute there too, and the next item stays muted.
  ASSERT_TRUE(sound.setStreamMute(streams[0].index, true));
  ASSERT_TRUE(waitUntil([&] { return told.size() > 0; }, 3000)) << "the mixer's mute not told";
  EXPECT_EQ(told.size(), 1);
  EXPECT_EQ(told.value(0).volume, 40);
  EXPECT_TRUE(told.value(0).mute);
  EXPECT_TRUE(p.settings()->mute());
  const qint64 next = sound.heardSamples();
  p.setURL(testMedia().wav);
  ASSERT_TRUE(playPast(p, 1.0));
  const double muted = double(sound.heardSamples() - next) / SoundPeer::Rate;
  EXPECT_LT(sound.peakBefore(sound.heardSamples(), muted), 30);
}

// Without a sound server the output is ALSA's, whose volume is the machine's: the
// player's volume and mute act on the engine's own. ALSA's default device here
// writes what it is given to a file (S16, mono), as fast as it comes.
class AlsaVolume : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    QFile rc(home.filePath(".asoundrc"));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("pcm.!default {\n"
             "  type plug\n"
             "  slave { pcm \"heard\"; format S16_LE; channels 1; rate 44100 }\n"
             "}\n"
             "pcm.heard {\n"
             "  type file\n"
             "  slave.pcm \"null\"\n"
             "  file \"" +
             heard().toUtf8() +
             "\"\n"
             "  format \"raw\"\n"
             "}\n");
    rc.close();
    for (const char *name : {"HOME", "PULSE_SERVER"}) {
      saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + home.filePath("no-server")).toUtf8());
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
  }
  void TearDown() override {
    MediaPlayer::setOutputMode(before);
    for (const Saved &v : saved) {
      v.was ? qputenv(v.name, v.value) : qunsetenv(v.name);
    }
  }
  QString heard() const { return home.filePath("heard.raw"); }
  // The loudest sample of the item played whole at the level.
  int playedPeak(Level l) {
    QFile::remove(heard());
    MediaPlayer p;
    choose(p, l);
    p.setURL(testMedia().mp3);
    // Two of the item's four seconds.
    if (!waitUntil([&] { return QFileInfo(heard()).size() >= 4 * SoundPeer::Rate; })) {
      return -1;
    }
    p.setURL({});
    QFile f(heard());
    if (!f.open(QIODevice::ReadOnly)) {
      return -1;
    }
    const QByteArray data = f.readAll();
    int peak = 0;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
      qint16 v;
      std::memcpy(&v, data.constData() + i, 2);
      peak = std::max(peak, std::abs(int(v)));
    }
    return peak;
  }

  struct Saved {
    const char *name;
    QByteArray value;
    bool was;
  };
  QList<Saved> saved;
  QTemporaryDir home;
  const MediaPlayer::OutputMode before = MediaPlayer::outputMode();
};

TEST_F(AlsaVolume, TheEnginesVolumeActs) {
  const int full = playedPeak({100, false});
  ASSERT_GT(full, 1000) << "nothing reached ALSA's output";
  const int soft = playedPeak({30, false});
  EXPECT_GE(soft, full * 0.027 * 0.75);
  EXPECT_LE(soft, full * 0.027 * 1.25);
  EXPECT_LT(playedPeak({100, true}), 30);
}

} // namespace
