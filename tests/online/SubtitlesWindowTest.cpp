/*
 * Drives the subtitles window, Form_Legendas, from the search to the saved file and on to the
 * restart of the players. A test sets what the peer will answer, then calls search(), which opens
 * the window through searchFor and runs the test's action on it while it is open. Results are
 * judged from outside: the movie folder's listing, the peer's requests and the recorded messages.
 * The window reaches the players through the SubtitlePlayback given to setPlayback, and
 * TestPlayback plays that part here with real players and a knob position that is just a number.
 */
#include "OnlineWindowFixture.h"
#include "online/Form_Legendas.h"
#include "online/SubtitlePlayback.h"
#include "platform/player/MediaPlayer.h"
#include "support/TickCounter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <cmath>
#include <optional>

namespace {

using WindowTest::click;
using WindowTest::key;

// What the main window does for the subtitles window: two headless players (the
// video window's one muted) and a seek knob on a track at 10, 210 pixels wide.
class TestPlayback : public SubtitlePlayback {
public:
  TestPlayback() { video.settings()->setMute(true); }
  int Slide_Left() const override { return knob; }
  // Also clears the address and puts the knob back to 0, so whoever restarts the media must read
  // the knob's position before calling this and restore it with Repor_Slides.
  void Parar_o_Player() override {
    main.controls()->stop();
    video.controls()->stop();
    main.setURL(QString());
    knob = 0;
  }
  // Giving a player an address starts it; without a current row nothing is started.
  void Botao_Play_Click() override {
    if (playingRow.isEmpty()) {
      return;
    }
    main.setURL(playingRow);
    video.setURL(playingRow);
  }
  void Repor_Slides(int left) override { knob = left; }
  // With this track the knob runs from 13 to 203, so 108 gives (108 - 13) / 190 = 0.5.
  double Fracao_Slide() const override { return Online::seekFraction(knob, 10, 210, 10); }
  QList<MediaPlayer *> Players() const override {
    // The method is const but hands out players that its callers must be able to control, hence
    // the casts.
    return {const_cast<MediaPlayer *>(&main), const_cast<MediaPlayer *>(&video)};
  }

  MediaPlayer main, video;
  QString playingRow; // the path of the playing grid's current row
  int knob = 0;
};

class SubtitlesWindow : public OnlineWindowTest {
protected:
  void SetUp() override {
    // The base class goes first, since the folder used below belongs to it.
    OnlineWindowTest::SetUp();
    // Several tests never write a movie file, yet the subtitle needs the folder to be there.
    QDir().mkpath(folder.file("Movies"));
    movies.setCols(8);
    movies.setRows(3);
    movies.setTextMatrix(1, 0, folder.file("Movies/Other.avi"));
    movies.setTextMatrix(1, 1, "Other");
    movies.setTextMatrix(2, 0, moviePath());
    movies.setTextMatrix(2, 1, "O Filme");
    // The current movie's title, "O Filme", differs from its file name, Filme.avi: the search
    // sends the title, while the path decides the folder that is saved to.
    movies.setRow(2);
  }
  void TearDown() override {
    // The playback is a local of the test's body and is already destroyed by now, so the window
    // must not keep pointing to it.
    Form_Legendas::setPlayback(nullptr);
    OnlineWindowTest::TearDown();
  }
  QString moviePath() { return folder.file("Movies/Filme.avi"); }
  QString subtitlePath(const QString &name = "Filme.srt") { return folder.file("Movies/" + name); }
  QStringList movieFolder() {
    return QDir(folder.file("Movies")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  void replaceSubtitles(const QJsonArray &list) {
    // A failing ASSERT here leaves just this helper; the test itself goes on.
    ASSERT_TRUE(peer->replaceList("subtitles", list));
  }
  static QJsonObject subtitle(const QString &location, const QString &file,
                              const QString &format = "srt") {
    return QJsonObject{{"localizacao", location},
                       {"ficheiro", file},
                       {"idioma", "pt"},
                       {"formato", format},
                       {"titulo", "O Filme"}};
  }
  // Searches, then runs the action on the window while it is open.
  void search(std::function<void(Form_Legendas *)> action) {
    bool ran = false;
    // Has to be arranged before searchFor, which opens a modal window and does not return until
    // that is closed.
    whenShown<Form_Legendas>([&](Form_Legendas *w) {
      ran = true;
      action(w);
      // The action may have closed the window and so destroyed it, which is why exists() is asked
      // before w is touched.
      if (Form_Legendas::exists() && w->isVisible()) {
        w->Unload(); // never leave the modal window open
      }
    });
    Form_Legendas::searchFor(movies);
    // Without this check a window that failed to open would skip the action, and its expectations
    // with it. Tests that expect no window call searchFor directly.
    EXPECT_TRUE(ran) << "the subtitles window did not open";
  }

  FlexGrid movies;
};

TEST_F(SubtitlesWindow, ResultsInTheAnswersOrderWithTheFirstCurrent) {
  search([&](Form_Legendas *w) {
    EXPECT_EQ(w->Grelha_Legendas->Rows(), 3);
    EXPECT_EQ(w->Grelha_Legendas->Row(), 1);
    EXPECT_EQ(w->Grelha_Legendas->TextMatrix(1, 1), "Filme");
    EXPECT_EQ(w->Grelha_Legendas->TextMatrix(2, 1), "Filme.en");
    EXPECT_EQ(w->Grelha_Legendas->TextMatrix(0, 1), text("Subtitles", "Grid_Col_1"));
    EXPECT_EQ(w->Grelha_Legendas->HighLight(), FlexGrid::flexHighlightAlways);
    EXPECT_TRUE(w->Botao_Download->isEnabled());
    EXPECT_TRUE(w->Label_Download->isEnabled());
    EXPECT_EQ(w->Label_Titulo->Caption(), text("Subtitles", "Title"));
    key(w->Grelha_Legendas, Qt::Key_Escape);
    // Lets the pending events run, so that the closed window is really gone before exists() is
    // asked.
    WindowTest::settle();
    EXPECT_FALSE(Form_Legendas::exists());
  });
  EXPECT_EQ(peer->lastPath(), "/lumavox/pesquisarlegenda.asp?Recebe_Pesquisa=O%20Filme");
}

TEST_F(SubtitlesWindow, NoResultOrNoXmlLeavesTheDownloadOff) {
  struct Case {
    QString body;
    int highlight;
  };
  // Both answers leave just the header row and a disabled button. They differ in the highlight:
  // XML without results keeps it, text that is not XML turns it off.
  for (const Case &c : {Case{"<pesquisa/>", FlexGrid::flexHighlightAlways},
                        Case{"Olá", FlexGrid::flexHighlightNever}}) {
    peer->override("/lumavox/pesquisarlegenda.asp", 200, c.body, 0, "text/xml");
    search([&](Form_Legendas *w) {
      EXPECT_EQ(w->Grelha_Legendas->Rows(), 1);
      EXPECT_FALSE(w->Botao_Download->isEnabled());
      EXPECT_EQ(w->Grelha_Legendas->HighLight(), c.highlight);
      // A click on the disabled button must do nothing, so the window is still there to be closed
      // with Botao_Fechar.
      click(w->Botao_Download);
      EXPECT_TRUE(Form_Legendas::exists());
      click(w->Botao_Fechar);
    });
    EXPECT_TRUE(movieFolder().isEmpty());
  }
}

TEST_F(SubtitlesWindow, AFailedSearchOpensNothing) {
  peer->override("/lumavox/pesquisarlegenda.asp", 200, "false");
  Form_Legendas::searchFor(movies);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, text("Message", "Error_DB_Server_Not_Found"));
  // An unreachable service shows no message, so the count stays at the one that "false" caused.
  unreachable();
  Form_Legendas::searchFor(movies);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(Form_Legendas::exists());
}

TEST_F(SubtitlesWindow, SavedBesideTheMovieAndTheWindowCloses) {
  search([&](Form_Legendas *w) {
    // Picks the second result, Filme.en, to show that the download follows the current row; the
    // click on the label does the same as one on the button.
    w->Grelha_Legendas->setRow(2);
    click(w->Label_Download);
  });
  WindowTest::settle();
  EXPECT_FALSE(Form_Legendas::exists());
  EXPECT_EQ(movieFolder(), QStringList({"Filme.en.srt"}));
  EXPECT_TRUE(folder.read("Movies/Filme.en.srt").contains("filme_en.srt"));
}

TEST_F(SubtitlesWindow, AnswersDuringTheDownloadAndClosingEndsIt) {
  // A download that trickles: the window keeps repainting and taking keys, and Esc
  // closes it at once, ending the download with nothing written.
  setTimeout(60);
  // The old file makes the window ask about replacing, and "Sim" lets the download begin;
  // afterwards the same file shows that nothing was written.
  folder.write("Movies/Filme.srt", "old");
  answer = "Sim";
  peer->trickle("/subtitles/trickle.srt");
  replaceSubtitles({subtitle("/subtitles/trickle.srt", "Filme")});
  // Created once the window is open, so that ticks from before that do not count.
  std::optional<TickCounter> ticker;
  qint64 took = -1;
  bool closed = false;
  search([&](Form_Legendas *w) {
    ticker.emplace();
    // Must be set before the click, which does not return until the download has ended. With w as
    // its context the timer is dropped if the window goes first.
    QTimer::singleShot(800, w, [w] { key(w, Qt::Key_Escape); });
    QElapsedTimer clock;
    clock.start();
    click(w->Botao_Download);
    took = clock.elapsed();
    closed = !Form_Legendas::exists();
  });
  EXPECT_TRUE(closed);
  EXPECT_GE(took, 0);
  // Far below the 60 second time-out, so it was Esc that ended the download.
  EXPECT_LT(took, 10000);
  ASSERT_TRUE(ticker.has_value());
  EXPECT_GE(ticker->ticks(), 5) << "the events did not run during the download";
  WindowTest::settle();
  EXPECT_FALSE(Form_Legendas::exists());
  EXPECT_EQ(folder.read("Movies/Filme.srt"), "old");
  EXPECT_EQ(movieFolder(), QStringList({"Filme.srt"}));
}

TEST_F(SubtitlesWindow, NamesThatLeaveTheFolderWriteNothing) {
  for (const QString &name : {"../x", "a/b", "..", ""}) {
    replaceSubtitles({subtitle("/subtitles/x.srt", name)});
    search([&](Form_Legendas *w) {
      ASSERT_EQ(w->Grelha_Legendas->Rows(), 2);
      click(w->Botao_Download);
    });
    EXPECT_TRUE(movieFolder().isEmpty()) << name.toStdString();
    // The place where "../x" would have landed, one level above the movie folder.
    EXPECT_FALSE(QFileInfo::exists(folder.file("x.srt")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Movies/a/b.srt")));
  }
  // Here the name is fine and the address is the reason for refusing.
  replaceSubtitles({subtitle("file:///etc/hostname", "Filme")});
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  EXPECT_TRUE(movieFolder().isEmpty());
  // Four names and one address make five searches; a download request would raise the count.
  EXPECT_EQ(peer->requestCount(), 5); // searches only
}

TEST_F(SubtitlesWindow, AResultThatIsNoSubtitleLeavesTheMovieAsItWas) {
  const QByteArray movie = "the movie's own bytes";
  folder.write("Movies/Filme.avi", movie);
  answer = "Sim"; // were the replacing question asked, it would be agreed to
  for (const QString &format : {"avi", "AVI", "mp3", "exe"}) {
    SCOPED_TRACE(format.toStdString());
    // With the name "Filme", the format "avi" would give the path of the movie itself.
    replaceSubtitles({subtitle("/subtitles/filme_pt.srt", "Filme", format)});
    const int requests = peer->requestCount();
    search([&](Form_Legendas *w) {
      ASSERT_EQ(w->Grelha_Legendas->Rows(), 2);
      click(w->Botao_Download);
    });
    WindowTest::settle();
    EXPECT_FALSE(Form_Legendas::exists());
    // One more request than before is the search, so the format was refused before anything was
    // downloaded.
    EXPECT_EQ(peer->requestCount(), requests + 1) << "only the search";
    EXPECT_TRUE(messages.empty()) << "no question about replacing";
    EXPECT_EQ(folder.read("Movies/Filme.avi"), movie);
    EXPECT_EQ(movieFolder(), QStringList({"Filme.avi"}));
  }

  // A subtitle format is still saved beside the movie.
  replaceSubtitles({subtitle("/subtitles/filme_pt.srt", "Filme", "srt")});
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  EXPECT_EQ(movieFolder(), QStringList({"Filme.avi", "Filme.srt"}));
  EXPECT_TRUE(folder.read("Movies/Filme.srt").contains("filme_pt.srt"));
  EXPECT_EQ(folder.read("Movies/Filme.avi"), movie);
}

TEST_F(SubtitlesWindow, ReplacingAsksFirstAndKeepsTheOldFileOnFailure) {
  folder.write("Movies/Filme.srt", "old");
  // Any answer but Sim leaves the file and the window as they were.
  answer = "Nao";
  search([&](Form_Legendas *w) {
    click(w->Botao_Download);
    // When this fails it leaves just the action; search() then still closes the window.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Question");
    EXPECT_EQ(messages[0].text, "Já existe um ficheiro com este nome.\r\nPretende subtitui-lo?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Botao_Download->isEnabled());
  });
  EXPECT_EQ(folder.read("Movies/Filme.srt"), "old");

  // Sim with a download that fails keeps the old file.
  answer = "Sim";
  setTimeout(1);
  for (const QString &failing : {"status=500", "stall=4"}) {
    replaceSubtitles({subtitle("/subtitles/filme.srt?" + failing, "Filme")});
    search([&](Form_Legendas *w) { click(w->Botao_Download); });
    WindowTest::settle();
    // Once the download has been tried the window closes, even though it failed; after a "Nao" it
    // stays open.
    EXPECT_FALSE(Form_Legendas::exists());
    EXPECT_EQ(folder.read("Movies/Filme.srt"), "old") << failing.toStdString();
    EXPECT_EQ(movieFolder(), QStringList({"Filme.srt"}));
  }

  // Sim with a download that completes replaces it.
  replaceSubtitles({subtitle("/subtitles/filme_novo.srt", "Filme")});
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  EXPECT_TRUE(folder.read("Movies/Filme.srt").contains("filme_novo.srt"));
}

// A movie long enough to seek in, made by ffmpeg.
bool makeMovie(const QString &path) {
  // Makes 20 seconds of test picture at 10 frames a second. If ffmpeg cannot be started,
  // waitForFinished gives false and so does this function.
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg",
               {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "testsrc=size=160x120:rate=10:duration=20", "-c:v", "mpeg4", "-q:v", "8", path});
  return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

TEST_F(SubtitlesWindow, TheMediaStartsAgainWithTheSubtitleWhereItWas) {
  // Set before TestPlayback creates its players.
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
  ASSERT_TRUE(makeMovie(moviePath()));
  TestPlayback playback;
  Form_Legendas::setPlayback(&playback);
  playback.playingRow = moviePath();
  playback.main.setURL(moviePath());
  playback.video.setURL(moviePath());
  // The media must really be playing first, or the check that a failed download changes no state
  // would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return playback.main.playState() == PlayState::Playing; }));
  EXPECT_TRUE(playback.main.subtitleFiles().isEmpty());
  playback.knob = 108; // halfway along the track: 10 s of 20

  // A download that fails touches no player.
  int changes = 0;
  const auto counting =
      QObject::connect(&playback.main, &MediaPlayer::PlayStateChange, [&] { ++changes; });
  replaceSubtitles({subtitle("/subtitles/filme.srt?status=404", "Filme")});
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  EXPECT_FALSE(QFileInfo::exists(subtitlePath()));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(playback.main.playState(), PlayState::Playing);
  // The next download is meant to restart the player, so its changes are no longer of interest.
  QObject::disconnect(counting);

  // Drops the list with the failing address, so the first result is again one that downloads as
  // Filme.srt.
  peer->reset(true);
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  ASSERT_TRUE(QFileInfo::exists(subtitlePath()));
  EXPECT_FALSE(Form_Legendas::exists());
  // Stopping puts the knob to 0, so 108 here means that the position was saved before and restored
  // after.
  EXPECT_EQ(playback.knob, 108);
  for (MediaPlayer *p : playback.Players()) {
    // Far sooner than playing from the start would take it there.
    ASSERT_TRUE(waitUntil(
        [&] {
          return p->playState() == PlayState::Playing && p->controls()->currentPosition() >= 10;
        },
        5000))
        << p->controls()->currentPosition();
    // The upper bound shows that the seek went to about 10 seconds and not further on; it leaves 4
    // seconds for playing on while the test waits.
    EXPECT_LT(p->controls()->currentPosition(), 14);
    EXPECT_EQ(p->subtitleFiles(), QStringList({subtitlePath()}));
  }
}

TEST_F(SubtitlesWindow, NothingRestartsWithoutAMedia) {
  TestPlayback playback;
  Form_Legendas::setPlayback(&playback);
  playback.playingRow = moviePath();
  // The subtitle is saved, but no player had an address. Pressing play would have given both the
  // path in playingRow, so their empty addresses show that it was not pressed.
  search([&](Form_Legendas *w) { click(w->Botao_Download); });
  EXPECT_TRUE(QFileInfo::exists(subtitlePath()));
  EXPECT_EQ(playback.main.URL(), "");
  EXPECT_EQ(playback.video.URL(), "");
}

TEST(SeekFraction, KnobOnItsTrack) {
  EXPECT_DOUBLE_EQ(Online::seekFraction(108, 10, 210, 10), 0.5);
  EXPECT_DOUBLE_EQ(Online::seekFraction(13, 10, 210, 10), 0.0);
  EXPECT_DOUBLE_EQ(Online::seekFraction(203, 10, 210, 10), 1.0);
  // A track this short leaves the knob nowhere to move; the result is 0.0 instead of a division by
  // zero.
  EXPECT_DOUBLE_EQ(Online::seekFraction(50, 10, 20, 10), 0.0); // no room
}

} // namespace
