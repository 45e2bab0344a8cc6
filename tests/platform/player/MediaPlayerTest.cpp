/*
 * Runs real players on short media files, without a window, and checks what a user of the player
 * sees: states, position, duration, volume, subtitles and sound output. Most tests set a URL, wait
 * until a condition holds, and compare the states a StateLog gathered since it was last emptied
 * with the exact list expected. Where a state list is compared straight after a call, without a
 * wait, the change has to be reported within that call. Waits on a condition that is never true
 * let time pass, to show that nothing more happens.
 */
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>

using namespace playertest;

namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
  // Runs once before the first test. The output mode and timeout are set on the class, not on a
  // player, so they have to be in place before any player is made.
  static void SetUpTestSuite() {
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
    MediaPlayer::setNetworkTimeout(2.0);
    testMedia();
  }
  static bool isPlaying(MediaPlayer &p) { return p.playState() == PlayState::Playing; }
  static double pos(MediaPlayer &p) { return p.controls()->currentPosition(); }
};

using States = QList<int>;

} // namespace

TEST_F(MediaPlayerTest, TransportStatesFromOpenToEnd) {
  MediaPlayer p;
  StateLog log(&p);
  EXPECT_EQ(p.playState(), PlayState::Undefined);

  p.setURL(testMedia().mp3);
  EXPECT_EQ(p.URL(), testMedia().mp3);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_EQ(log.take(), (States{PlayState::Transitioning, PlayState::Playing}));
  // Moves well away from 0 before the pause, so that a held position cannot be confused with one
  // that was reset.
  ASSERT_TRUE(waitUntil([&] { return pos(p) > 0.4; }));

  // Pause holds the position; play resumes there.
  p.controls()->pause();
  EXPECT_EQ(log.take(), States{PlayState::Paused});
  const double pausedAt = pos(p);
  // The condition never holds, so the whole limit passes and the result is of no interest. A
  // player that went on playing would by then be far outside the 0.05 allowed below.
  waitUntil([] { return false; }, 300);
  EXPECT_NEAR(pos(p), pausedAt, 0.05);
  p.controls()->play();
  EXPECT_EQ(log.take(), States{PlayState::Playing});
  EXPECT_GE(pos(p), pausedAt - 0.05);
  ASSERT_TRUE(waitUntil([&] { return pos(p) > pausedAt + 0.3; }));

  // Stop keeps the item at 0; play starts it from the beginning.
  p.controls()->stop();
  EXPECT_EQ(log.take(), States{PlayState::Stopped});
  EXPECT_EQ(pos(p), 0.0);
  EXPECT_EQ(p.URL(), testMedia().mp3);
  p.controls()->play();
  EXPECT_EQ(log.take(), States{PlayState::Playing});
  // Playback had passed 0.7 before the stop (0.4 before the pause and 0.3 after it), so a value
  // under 0.3 shows a start from the beginning and not a resume.
  EXPECT_LT(pos(p), 0.3);
  ASSERT_TRUE(waitUntil([&] { return pos(p) > 0.2; }));

  // The end: media ended, then stopped, the item still loaded.
  const double length = p.currentMedia()->duration();
  // Jumps close to the end, to about 3.6 of 4 seconds, so the test need not play the whole file.
  p.controls()->setCurrentPosition(length - 0.4);
  ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Stopped; }));
  EXPECT_EQ(log.take(), (States{PlayState::MediaEnded, PlayState::Stopped}));
  EXPECT_EQ(pos(p), 0.0);
  EXPECT_EQ(p.URL(), testMedia().mp3);
  EXPECT_EQ(p.currentMedia()->durationString(), QStringLiteral("00:04"));

  p.controls()->play();
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  // After the end, play passes through Transitioning again, while after a stop it went straight to
  // Playing. The position limit below is wider than after the stop because some playing may happen
  // during the wait.
  EXPECT_EQ(log.take(), (States{PlayState::Transitioning, PlayState::Playing}));
  EXPECT_LT(pos(p), 1.0);
  EXPECT_EQ(log.mediaErrors, 0);
}

TEST_F(MediaPlayerTest, UrlThenStopLoadsWithoutPlaying) {
  MediaPlayer p;
  StateLog log(&p);
  p.setURL(testMedia().wav);
  // Called before the event loop has run, so the stop meets an item that is still loading. Loading
  // has to go on all the same: the duration arrives below while the state stays Stopped.
  p.controls()->stop();
  EXPECT_EQ(log.take(), (States{PlayState::Transitioning, PlayState::Stopped}));
  ASSERT_TRUE(waitUntil([&] { return p.currentMedia()->duration() > 2.5; })); // loaded
  EXPECT_EQ(p.playState(), PlayState::Stopped);
  waitUntil([] { return false; }, 300);
  EXPECT_EQ(pos(p), 0.0);
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(log.items.size(), 1); // the item is there

  p.controls()->play();
  EXPECT_EQ(log.take(), States{PlayState::Playing});
  ASSERT_TRUE(waitUntil([&] { return pos(p) > 0.2; }));
}

TEST_F(MediaPlayerTest, DurationAndSeek) {
  struct Case {
    QString file;
    double seconds;
    const char *text;
  } cases[] = {{testMedia().mp3, 4.0, "00:04"},
               {testMedia().wav, 3.0, "00:03"},
               {testMedia().video, 3.0, "00:03"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    MediaPlayer p;
    EXPECT_EQ(p.currentMedia()->durationString(), QString()); // nothing loaded
    p.setURL(c.file);
    ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
    EXPECT_NEAR(p.currentMedia()->duration(), c.seconds, 0.15);
    EXPECT_EQ(p.currentMedia()->durationString(), QString::fromLatin1(c.text));

    p.controls()->setCurrentPosition(2.0);
    EXPECT_NEAR(pos(p), 2.0, 0.05); // reads back at once
    // 2.15 lies beyond the 0.05 allowed for the reading just after the seek, so reaching it takes
    // real playing from the target and not just the target read back.
    ASSERT_TRUE(waitUntil([&] { return pos(p) > 2.15; }));
    EXPECT_LT(pos(p), c.seconds);

    // Seeking while paused moves without playing; below 0 goes to the start.
    p.controls()->pause();
    p.controls()->setCurrentPosition(1.0);
    EXPECT_NEAR(pos(p), 1.0, 0.05);
    ASSERT_TRUE(waitUntil([&] { return std::abs(pos(p) - 1.0) < 0.05; }));
    EXPECT_EQ(p.playState(), PlayState::Paused);
    p.controls()->setCurrentPosition(-5);
    ASSERT_TRUE(waitUntil([&] { return pos(p) < 0.05; }));
  }
}

TEST_F(MediaPlayerTest, VolumeAndMutePerPlayer) {
  // The audible player and its muted mirror, as the program uses them.
  MediaPlayer audible;
  MediaPlayer mirror;
  audible.settings()->setVolume(37);
  mirror.settings()->setVolume(0);
  mirror.settings()->setMute(true);
  audible.setURL(testMedia().mp3);
  mirror.setURL(testMedia().mp3);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(audible) && isPlaying(mirror); }));
  EXPECT_EQ(audible.settings()->volume(), 37);
  EXPECT_FALSE(audible.settings()->mute());
  EXPECT_EQ(mirror.settings()->volume(), 0);
  EXPECT_TRUE(mirror.settings()->mute());

  struct Case {
    int set, read;
  } cases[] = {{100, 100}, {150, 100}, {-5, 0}, {0, 0}, {64, 64}};
  for (const Case &c : cases) {
    audible.settings()->setVolume(c.set);
    EXPECT_EQ(audible.settings()->volume(), c.read) << c.set;
  }
  // Mute leaves the volume alone, and both survive the next item.
  audible.settings()->setMute(true);
  EXPECT_EQ(audible.settings()->volume(), 64);
  audible.setURL(testMedia().wav);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(audible); }));
  EXPECT_TRUE(audible.settings()->mute());
  EXPECT_EQ(audible.settings()->volume(), 64);
  audible.settings()->setMute(false);
  EXPECT_FALSE(audible.settings()->mute());
  EXPECT_TRUE(mirror.settings()->mute());
}

TEST_F(MediaPlayerTest, EmptyUrlUnloads) {
  MediaPlayer p;
  StateLog log(&p);
  p.setURL(testMedia().mp3);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  log.take();
  p.setURL(QString());
  // Unloading a playing item stops it first and then reports Ready, both within the call. After
  // that, play and stop have no item to act on and must not add a state.
  EXPECT_EQ(log.take(), (States{PlayState::Stopped, PlayState::Ready}));
  EXPECT_EQ(p.URL(), QString());
  EXPECT_EQ(p.currentMedia()->duration(), 0.0);
  EXPECT_EQ(p.currentMedia()->durationString(), QString());
  EXPECT_EQ(pos(p), 0.0);
  p.controls()->play();
  p.controls()->stop();
  waitUntil([] { return false; }, 300);
  EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(MediaPlayerTest, NewUrlReplacesThePlayingItem) {
  MediaPlayer p;
  StateLog log(&p);
  p.setURL(testMedia().mp3);
  // At once, before the first item has even loaded.
  p.setURL(testMedia().wav);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  // The two files differ in length, 4 seconds against 3, so the duration tells which one is
  // playing. One item and one Transitioning are expected for both URLs together.
  EXPECT_NEAR(p.currentMedia()->duration(), 3.0, 0.15);
  EXPECT_EQ(log.items.size(), 1);
  EXPECT_EQ(log.take(), (States{PlayState::Transitioning, PlayState::Playing}));
}

TEST_F(MediaPlayerTest, ReportsOfAReplacedItemAreNotTakenForTheNewOne) {
  MediaPlayer p;
  StateLog log(&p);
  // Starts at a value no duration has, and is filled inside the signal handler. Reading the
  // duration after the wait would not do, since it could have been corrected by then.
  double durationWhenPlaying = -1;
  QObject::connect(&p, &MediaPlayer::PlayStateChange, &p, [&](int s) {
    if (s == PlayState::Playing) {
      durationWhenPlaying = p.currentMedia()->duration();
    }
  });
  p.setURL(testMedia().mp3);
  // The engine starts the first item while its reports wait in the queue.
  QThread::msleep(300);
  p.setURL(testMedia().wav);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_NEAR(durationWhenPlaying, 3.0, 0.15);
  EXPECT_EQ(log.items.size(), 1);
  EXPECT_EQ(log.take(), (States{PlayState::Transitioning, PlayState::Playing}));
}

TEST_F(MediaPlayerTest, ReopenedMovieTakesUpSubtitleFilesBesideIt) {
  QTemporaryDir dir;
  const QString movie = dir.filePath(QStringLiteral("Night Train.avi"));
  // A copy in a fresh directory has no subtitle files beside it, so the first opening must find
  // none.
  ASSERT_TRUE(QFile::copy(testMedia().video, movie));
  MediaPlayer p;
  p.setURL(movie);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_EQ(p.subtitleFiles(), QStringList());

  const QByteArray srt = "1\n00:00:00,000 --> 00:00:02,500\nHello\n";
  // The film's name followed by a tag in brackets counts as belonging to it; the other file in the
  // same directory does not. Each file is closed at the end of its turn in the loop, so both are
  // fully written before the film is opened again.
  const QString taken = dir.filePath(QStringLiteral("Night Train (pt-BR).srt"));
  for (const QString &name : {taken, dir.filePath(QStringLiteral("Another Film.srt"))}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(srt);
  }
  p.setURL(QString());
  p.setURL(movie);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_EQ(p.subtitleFiles(), QStringList{taken});
}

// Items loaded and held stopped neither end nor fail, however short or broken,
// even once the engine has read them through; played, they end or fail.
TEST_F(MediaPlayerTest, AnItemHeldStoppedNeitherEndsNorFailsUntilPlayed) {
  const struct {
    QString file;
    bool fails;
  } cases[] = {{testMedia().tenth, false}, {testMedia().half, false}, {testMedia().empty, true}};
  // Held by pointer, so a player keeps its address when the vector grows, which its log relies on.
  // The logs are declared second and so go before the players they watch. All players are held at
  // the same time, so one long wait serves for all of them.
  std::vector<std::unique_ptr<MediaPlayer>> players;
  std::vector<std::unique_ptr<StateLog>> logs;
  for (const auto &c : cases) {
    players.push_back(std::make_unique<MediaPlayer>());
    logs.push_back(std::make_unique<StateLog>(players.back().get()));
    players.back()->setURL(c.file);
    players.back()->controls()->stop();
  }
  waitUntil([] { return false; }, 3000);
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(cases[i].file.toStdString());
    EXPECT_EQ(logs[i]->take(), (States{PlayState::Transitioning, PlayState::Stopped}));
    EXPECT_EQ(logs[i]->mediaErrors, 0);
    EXPECT_EQ(players[i]->URL(), cases[i].file);
  }

  for (auto &p : players) {
    p->controls()->play();
  }
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(cases[i].file.toStdString());
    StateLog &log = *logs[i];
    // Stopped alone would not do: the players are stopped already when play is called, so the wait
    // also asks for an end or an error.
    ASSERT_TRUE(waitUntil([&] {
      return players[i]->playState() == PlayState::Stopped &&
             (log.mediaErrors > 0 || log.saw(PlayState::MediaEnded));
    }));
    EXPECT_EQ(log.mediaErrors, cases[i].fails ? 1 : 0);
    EXPECT_EQ(log.saw(PlayState::MediaEnded), !cases[i].fails);
  }
}

// The silent player takes up no track of an item of sound alone: no audio
// output is opened and its position stays put, seeks included. A video plays
// its pictures and follows a seek.
TEST_F(MediaPlayerTest, SilentPlayerShowsPicturesAndNothingElse) {
  // Counts the threads that mpv names for its audio output, which shows whether one is open
  // without asking the player. The count covers the whole process, so it has to be 0 before the
  // silent player is made.
  const auto audioOutputs = [] { return int(threadNames().count(QStringLiteral("mpv/ao"))); };
  ASSERT_EQ(audioOutputs(), 0);
  MediaPlayer silent(nullptr, {}, MediaPlayer::Sound::Silent);
  silent.setURL(testMedia().mp3);
  // Keeps the highest count seen at any check, so an output that was opened and closed again
  // during a wait can still show up. Both waits below update it from inside their conditions.
  int most = 0;
  ASSERT_TRUE(waitUntil([&] {
    most = std::max(most, audioOutputs());
    return isPlaying(silent);
  }));
  silent.controls()->setCurrentPosition(2.0);
  waitUntil(
      [&] {
        most = std::max(most, audioOutputs());
        return false;
      },
      800);
  EXPECT_EQ(most, 0);
  EXPECT_FALSE(silent.hasVideo());
  EXPECT_EQ(pos(silent), 0.0);

  silent.setURL(testMedia().video);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(silent) && pos(silent) > 0.3; }));
  EXPECT_TRUE(silent.hasVideo());
  silent.controls()->setCurrentPosition(2.0);
  // Passing 2.1 shows that the video followed the seek and plays on from there, unlike the sound
  // file above, whose position stayed at 0 after the same call.
  ASSERT_TRUE(waitUntil([&] { return pos(silent) > 2.1; }));
  EXPECT_EQ(audioOutputs(), 0);
}
