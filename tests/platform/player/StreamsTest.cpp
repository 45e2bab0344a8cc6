/*
 * Plays single files, playlists and radio streams through a headless MediaPlayer and checks the
 * states, errors and item attributes that come out. One HTTP file server is shared by the suite,
 * while lists and radio streams come from further servers that a test starts for itself. A test
 * attaches its StateLog or signal handler before it sets the URL, so that the earliest events are
 * recorded too. It then waits with waitUntil for a state, and reads the log's counters or takes
 * the state sequence since the last take().
 */
#include "PlayerTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace playertest;

namespace {

class StreamsTest : public ::testing::Test {
protected:
  // Runs once, before the first test. Output mode and time-out are static settings, so they are
  // made before any player exists. The 2 s time-out is also what the limit of 6000 ms in the error
  // test builds on.
  static void SetUpTestSuite() {
    MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
    MediaPlayer::setNetworkTimeout(2.0);
    testMedia();
    files = new Peer(QStringLiteral("http_file_server.py"),
                     {QStringLiteral("--root"), testMedia().folder});
  }
  // The null pointer keeps a repeated run of the suite from seeing the deleted server before
  // SetUpTestSuite makes a new one.
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  static bool isPlaying(MediaPlayer &p) { return p.playState() == PlayState::Playing; }

  // An ASX server answering with the given text.
  std::unique_ptr<Peer> asxServer(const QByteArray &text) {
    // The counter is raised first, so the lists of one test are list1.asx, list2.asx and so on,
    // and a second call does not overwrite the file of a server still in use.
    const QString path = dir_.filePath(QStringLiteral("list%1.asx").arg(++asxCount_));
    QFile f(path);
    // Null means the list could not be written, so callers test the pointer before they call
    // started().
    if (!f.open(QIODevice::WriteOnly)) {
      return nullptr;
    }
    f.write(text);
    // Closing flushes the text to disk before the server that reads it is started.
    f.close();
    return std::make_unique<Peer>(QStringLiteral("asx_playlist_server.py"),
                                  QStringList{"--asx", path});
  }

  // Static because gtest builds a new StreamsTest for each test. A failed start is not reported in
  // SetUpTestSuite, so a test that needs the server asserts started() first.
  static Peer *files;
  // Belongs to the fixture object, so it outlives the servers that a test body holds as locals and
  // is removed after them.
  QTemporaryDir dir_;
  int asxCount_ = 0;
};

Peer *StreamsTest::files = nullptr;

} // namespace

TEST_F(StreamsTest, HttpFilePlaysStopsAndPlaysAgain) {
  ASSERT_TRUE(files->started());
  MediaPlayer p;
  StateLog log(&p);
  const QString url = files->url(QStringLiteral("tone.mp3"));
  p.setURL(url);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_EQ(p.URL(), url);
  // The MP3 is nominally 4 s long; the tolerance leaves room for what encoding adds or cuts.
  EXPECT_NEAR(p.currentMedia()->duration(), 4.0, 0.2);
  EXPECT_GE(log.bufferingStarts, 1);
  // By the time the player reports Playing, each buffering phase that began must also have ended.
  EXPECT_EQ(log.bufferingStarts, log.bufferingEnds);
  // The position has to leave zero first, or the check for 0.0 after stop() would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return p.controls()->currentPosition() > 0.3; }));

  p.controls()->stop();
  // Read without a wait: stop() must have changed state and position by the time it returns.
  EXPECT_EQ(p.playState(), PlayState::Stopped);
  EXPECT_EQ(p.controls()->currentPosition(), 0.0);
  p.controls()->play();
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  // Below 1.0 shows a start from the beginning, allowing for the time the wait itself took.
  EXPECT_LT(p.controls()->currentPosition(), 1.0);
  EXPECT_EQ(log.mediaErrors, 0);
}

// Gives each address to a new player and expects one error, a final Stopped and no Playing in
// between, whatever the reason for the failure.
TEST_F(StreamsTest, MediaErrorForWhatCannotBeOpened) {
  ASSERT_TRUE(files->started());
  SilentServer silent;
  // Without a real port the address built below would test a refused connection and not a server
  // that stays silent.
  ASSERT_GT(silent.port(), 0);
  const QString base = QStringLiteral("http://127.0.0.1:%1/tone.mp3");
  const QStringList urls = {
      testMedia().folder + QStringLiteral("/missing.mp3"),
      QStringLiteral("file://") + testMedia().mp3,
      QStringLiteral("smb://server/share/tone.mp3"),
      QStringLiteral("dvd://1"),
      QStringLiteral("/dev/zero"),
      testMedia().folder,
      base.arg(closedPort()),
      base.arg(silent.port()),
      files->url(QStringLiteral("missing.mp3")),
  };
  for (const QString &url : urls) {
    SCOPED_TRACE(url.toStdString());
    // A new player and log for each address make the counts below belong to that address alone.
    MediaPlayer p;
    StateLog log(&p);
    QElapsedTimer clock;
    clock.start();
    p.setURL(url);
    // Asking to play after the address was set must not produce a second error, hence the exact
    // count of 1 below.
    p.controls()->play();
    // Waits for both conditions, as the error and the Stopped state need not arrive together. The
    // 10 s limit is longer than the 6 s allowed below, so a slow failure shows up as a measured
    // time.
    ASSERT_TRUE(waitUntil(
        [&] { return log.mediaErrors > 0 && p.playState() == PlayState::Stopped; }, 10000));
    EXPECT_LT(clock.elapsed(), 6000); // within the 2 s time-out and some
    EXPECT_EQ(log.mediaErrors, 1);
    EXPECT_EQ(log.lastErrorUrl, url);
    EXPECT_FALSE(log.saw(PlayState::Playing));
    // Holds at 0 and 0 too, for addresses that fail before any buffering begins.
    EXPECT_EQ(log.bufferingStarts, log.bufferingEnds);
    EXPECT_EQ(p.URL(), url);
    EXPECT_FALSE(p.lastError().isEmpty());
  }
}

TEST_F(StreamsTest, IcyStreamTitlesBecomeItemAttributes) {
  Peer radio(QStringLiteral("icy_stream_server.py"),
             {"--file", testMedia().stream, "--blocks-per-title", "3", "--title",
              "Artist One - Song One", "--title", "Just A Title", "--title",
              "latin1:Caf\u00e9 Tacuba - Ol\u00e9"});
  ASSERT_TRUE(radio.started());
  MediaPlayer p;
  QList<QPair<QString, QString>> seen; // (TITLE, Artist) at each new item
  // Both attributes are copied when the signal arrives, because currentMedia() describes only the
  // present item and the next title replaces them.
  QObject::connect(&p, &MediaPlayer::CurrentMediaItemAvailable, &p, [&](const QString &) {
    seen.append({p.currentMedia()->getItemInfo(QStringLiteral("TITLE")),
                 p.currentMedia()->getItemInfo(QStringLiteral("Artist"))});
  });
  p.setURL(radio.url(QStringLiteral("stream")));
  // The third title comes only after the blocks of the first two have been sent, so this wait is
  // longer than the usual one.
  ASSERT_TRUE(waitUntil(
      [&] {
        return seen.contains({QStringLiteral("Ol\u00e9"), QStringLiteral("Caf\u00e9 Tacuba")});
      },
      30000));
  const qsizetype first = seen.indexOf({QStringLiteral("Song One"), QStringLiteral("Artist One")});
  // Without " - " in the title the whole text is the TITLE and the Artist is empty; "Artist One -
  // Song One" is split into Artist "Artist One" and TITLE "Song One".
  const qsizetype second = seen.indexOf({QStringLiteral("Just A Title"), QString()});
  const qsizetype third =
      seen.indexOf({QStringLiteral("Ol\u00e9"), QStringLiteral("Caf\u00e9 Tacuba")});
  // indexOf gives -1 for a missing pair. With the first at 0 or above, the two strict comparisons
  // also prove that the others were found, and in order.
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_GT(third, second);
  EXPECT_EQ(p.playState(), PlayState::Playing);
  EXPECT_EQ(p.currentMedia()->duration(), 0.0); // a live stream
  EXPECT_EQ(p.currentMedia()->getItemInfo(QStringLiteral("ALBUMID")), QString());
}

TEST_F(StreamsTest, AsxEntriesGiveTheirValuesAndNextMoves) {
  ASSERT_TRUE(files->started());
  const QByteArray mp3 = files->url(QStringLiteral("tone.mp3")).toUtf8();
  const QByteArray wav = files->url(QStringLiteral("tone.wav")).toUtf8();
  // The two entries differ on purpose: tags in mixed and in upper case, a bare & in the first
  // address, and the single Latin-1 byte \xED in the second title, which is not valid UTF-8. The
  // hex escape ends before the t, as t is no hex digit.
  const QByteArray text =
      "<ASX version=\"3.0\">\r\n<Title>Station</Title>\r\n"
      "<Entry><Title>First Song</Title><Author>First Artist</Author>"
      "<Copyright>(c) Label</Copyright>\r\n<Ref href=\"" +
      mp3 +
      "?a=1&b=2\"/>\r\n"
      "<Param name=\"AID\" value=\"123abc\"/><Param name=\"ADTYPE\" value=\"None\"/>"
      "<Param name=\"Artist\" value=\"First Artist\"/><Param name=\"ALBUMID\" value=\"42\"/>"
      "<Param name=\"LCOVER\" value=\"http://covers.invalid/42.jpg\"/></Entry>\r\n"
      "<ENTRY><REF HREF=\"" +
      wav +
      "\"/><PARAM NAME=\"TITLE\" VALUE=\"Segundo T\xEDtulo\"/>"
      "<PARAM NAME=\"ADTYPE\" VALUE=\"ad\"/></ENTRY>\r\n</ASX>\r\n";
  auto asx = asxServer(text);
  ASSERT_TRUE(asx && asx->started());
  // The path ends in .asp with a query, so the list cannot be recognised by an .asx suffix.
  const QString url = asx->url(QStringLiteral("player/launch.asp?refer=web&id=12"));

  MediaPlayer p;
  StateLog log(&p);
  p.setURL(url);
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p) && log.items.size() == 1; }));
  EXPECT_EQ(p.URL(), url);
  // Fetched once and read again after next(), so the test also relies on this object showing the
  // values of the new item.
  PlayerMedia *m = p.currentMedia();
  EXPECT_EQ(m->getItemInfo(QStringLiteral("TITLE")), QStringLiteral("First Song"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("AUTHOR")), QStringLiteral("First Artist"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("Artist")), QStringLiteral("First Artist"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("COPYRIGHT")), QStringLiteral("(c) Label"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("AID")), QStringLiteral("123abc"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("ADTYPE")), QStringLiteral("None"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("ALBUMID")), QStringLiteral("42"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("LCOVER")),
            QStringLiteral("http://covers.invalid/42.jpg"));
  // ALBUMID is set and ALBUM is not, so a lookup that matched only the start of a name would fail
  // here.
  EXPECT_EQ(m->getItemInfo(QStringLiteral("ALBUM")), QString());
  EXPECT_EQ(m->sourceURL(), QString::fromUtf8(mp3) + QStringLiteral("?a=1&b=2"));

  // Empties the recorded states, so that the next take() holds only what next() caused.
  log.take();
  p.controls()->next();
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p) && log.items.size() == 2; }));
  EXPECT_EQ(log.take(), (QList<int>{PlayState::Transitioning, PlayState::Playing}));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("TITLE")), QStringLiteral("Segundo T\u00edtulo"));
  EXPECT_EQ(m->getItemInfo(QStringLiteral("ADTYPE")), QStringLiteral("ad"));
  // The second entry has no AID; the 123abc of the first must not remain.
  EXPECT_EQ(m->getItemInfo(QStringLiteral("AID")), QString());
  EXPECT_NEAR(m->duration(), 3.0, 0.15);

  // No entry after the last: next does nothing, and the end stops.
  p.controls()->next();
  EXPECT_TRUE(log.take().isEmpty());
  // About 0.3 s remain of the 3 s tone, which lets the test reach the natural end quickly.
  p.controls()->setCurrentPosition(2.7);
  ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Stopped; }));
  EXPECT_EQ(log.take(), (QList<int>{PlayState::MediaEnded, PlayState::Stopped}));
  EXPECT_EQ(log.mediaErrors, 0);
}

// Only the third and fourth entries can play. Each refused one counts as a media error, but the
// player moves on without help from the test.
TEST_F(StreamsTest, AsxEntryEndsIntoTheNextAndRefusedEntriesAreSkipped) {
  ASSERT_TRUE(files->started());
  const QByteArray wav = files->url(QStringLiteral("tone.wav")).toUtf8();
  const QByteArray mp3 = files->url(QStringLiteral("tone.mp3")).toUtf8();
  const QByteArray text = "<asx version=\"3.0\">"
                          "<entry><ref href=\"mms://radio.invalid/live\"/></entry>"
                          "<entry><ref href=\"file://" +
                          testMedia().mp3.toUtf8() +
                          "\"/></entry>"
                          "<entry><ref href=\"" +
                          wav +
                          "\"/><param name=\"TITLE\" value=\"One\"/></entry>"
                          "<entry><ref href=\"" +
                          mp3 + "\"/><param name=\"TITLE\" value=\"Two\"/></entry></asx>";
  auto asx = asxServer(text);
  ASSERT_TRUE(asx && asx->started());
  MediaPlayer p;
  StateLog log(&p);
  p.setURL(asx->url(QStringLiteral("list.asx")));
  ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
  EXPECT_EQ(log.mediaErrors, 2);
  EXPECT_EQ(p.currentMedia()->getItemInfo(QStringLiteral("TITLE")), QStringLiteral("One"));

  log.take();
  p.controls()->setCurrentPosition(2.7);
  ASSERT_TRUE(
      waitUntil([&] { return isPlaying(p) && p.currentMedia()->getItemInfo("TITLE") == "Two"; }));
  // The end of an entry leads straight into the next, so no Stopped appears between MediaEnded and
  // Transitioning.
  EXPECT_EQ(log.take(),
            (QList<int>{PlayState::MediaEnded, PlayState::Transitioning, PlayState::Playing}));
  EXPECT_NEAR(p.currentMedia()->duration(), 4.0, 0.2);
}

TEST_F(StreamsTest, ServersAnsweringIcy200OkPlay) {
  Peer radio(QStringLiteral("icy_stream_server.py"),
             {"--file", testMedia().stream, "--icy-status", "--blocks-per-title", "1", "--title",
              "Old Server - Classic"});
  ASSERT_TRUE(radio.started());
  MediaPlayer p;
  StateLog log(&p);
  p.setURL(radio.url(QStringLiteral("stream")));
  // Playing may be reported before the title has been read, so the wait covers both. The name is
  // spelled Title here and TITLE elsewhere, and both must find the value.
  ASSERT_TRUE(waitUntil([&] {
    return isPlaying(p) && p.currentMedia()->getItemInfo(QStringLiteral("Title")) == "Classic";
  }));
  EXPECT_EQ(p.currentMedia()->getItemInfo(QStringLiteral("Artist")), QStringLiteral("Old Server"));
  EXPECT_EQ(p.currentMedia()->duration(), 0.0);
  EXPECT_EQ(log.mediaErrors, 0);
}

// Breaks off a live stream in two ways, by silence and by a closed connection. Neither may look
// like a finished track, so MediaEnded must be missing from the log.
TEST_F(StreamsTest, RadioThatDiesIsAMediaErrorNotAnEnd) {
  struct Case {
    const char *how;
    const char *seconds;
  } cases[] = {{"--stall-after", "1"}, {"--close-after", "1"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    Peer radio(QStringLiteral("icy_stream_server.py"),
               {"--file", testMedia().stream, c.how, c.seconds});
    ASSERT_TRUE(radio.started());
    MediaPlayer p;
    StateLog log(&p);
    p.setURL(radio.url(QStringLiteral("stream")));
    // Playback has to begin first, otherwise a failed opening would pass for a stream that died.
    ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
    ASSERT_TRUE(waitUntil(
        [&] { return log.mediaErrors > 0 && p.playState() == PlayState::Stopped; }, 30000));
    EXPECT_FALSE(log.saw(PlayState::MediaEnded));
    EXPECT_EQ(log.mediaErrors, 1);
    EXPECT_EQ(log.bufferingStarts, log.bufferingEnds);
    EXPECT_FALSE(p.lastError().isEmpty());
  }
}

// Lists the engine reads itself go on past a refused entry, as ASX lists do:
// one from the network, which names network media only, and one on disk.
TEST_F(StreamsTest, M3uListsSkipRefusedEntries) {
  ASSERT_TRUE(files->started());
  const QString wav = files->url(QStringLiteral("tone.wav"));
  const QString mp3 = files->url(QStringLiteral("tone.mp3"));
  struct Case {
    const char *name;
    QStringList first; // refused, before the first playable entry
    QString between;   // refused, between the two
    // Two entries: the 3 s WAV, then the 4 s MP3. Their durations tell the test which one is
    // playing.
    QStringList playable;
  } cases[] = {
      {"network",
       {"smb://server/share/a.mp3", "file://" + testMedia().mp3},
       testMedia().mp3,
       {wav, mp3}},
      {"local", {"dvd://1", "/dev/zero"}, "smb://server/share/b.mp3", {testMedia().wav, mp3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = dir_.filePath(QStringLiteral("%1.m3u").arg(c.name));
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#EXTM3U\n" + c.first.join('\n') + '\n' + c.playable[0] + '\n' + c.between + '\n' +
             c.playable[1] + '\n')
                .toUtf8());
    f.close();
    Peer lists(QStringLiteral("http_file_server.py"), {QStringLiteral("--root"), dir_.path()});
    ASSERT_TRUE(lists.started());

    MediaPlayer p;
    StateLog log(&p);
    // A plain local path is refused in the list fetched over HTTP, while the list on disk plays
    // its WAV from one.
    p.setURL(QLatin1String(c.name) == QLatin1String("network")
                 ? lists.url(QStringLiteral("network.m3u"))
                 : list);
    ASSERT_TRUE(waitUntil([&] { return isPlaying(p); }));
    EXPECT_EQ(log.mediaErrors, 2);
    EXPECT_NEAR(p.currentMedia()->duration(), 3.0, 0.15);

    p.controls()->setCurrentPosition(2.7);
    // isPlaying alone could still be true of the first entry; 3.5 lies between the two durations
    // of 3 and 4 s.
    ASSERT_TRUE(waitUntil([&] { return isPlaying(p) && p.currentMedia()->duration() > 3.5; }));
    // The two from the start plus the entry between the tones.
    EXPECT_EQ(log.mediaErrors, 3);
    EXPECT_FALSE(log.saw(PlayState::Stopped));

    log.take();
    p.controls()->setCurrentPosition(3.7);
    ASSERT_TRUE(waitUntil([&] { return p.playState() == PlayState::Stopped; }));
    EXPECT_EQ(log.take(), (QList<int>{PlayState::MediaEnded, PlayState::Stopped}));
    EXPECT_EQ(log.mediaErrors, 3);
  }
}
