// A song paused, the player bar's filter typed into, then Play: the same song goes on
// from where it paused under its own title, on a desktop of the test's own (openbox)
// with real clicks and keys (xdotool) on the maximised main window; the stars, read
// from the screen, show the playing row's rating while it is listed, else none. One
// program run for the playing row kept by the filter, one for it hidden.
#include "WindowsFixture.h"

#include "PlaybackFixture.h"

#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "support/RatingStars.h"
#include "support/UserSteps.h"
#include "support/X11Desktop.h"

#include <QFileInfo>

using namespace playbackwindows;

namespace {

using Step = UserSteps::Step;

TEST(ResumeAfterFilterX11, ThePausedSongResumesOnADesktop) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  X11Desktop desktop;
  ASSERT_TRUE(desktop.start({}));
  for (const char *inner :
       {"ResumeAfterFilterInner.ThePlayingRowKept", "ResumeAfterFilterInner.ThePlayingRowHidden"}) {
    SCOPED_TRACE(inner);
    EXPECT_TRUE(desktop.runInner(QLatin1String(inner)));
  }
}

// --- Inside the desktop -------------------------------------------------------

// The library: title, artist, rating. "Tone" lists the first and the last.
struct Track {
  const char *title;
  const char *artist;
  const char *rating;
};
const Track kTracks[] = {
    {"Tone A", "Artist 1", "2"}, {"Bell B", "Artist 2", "5"}, {"Tone C", "Artist 3", "3"}};

class ResumeAfterFilterInner : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside ResumeAfterFilterX11";
    }
    PlaybackWindows::SetUp();
  }

  // The three 30 s songs in the music library and the main window started on them.
  void startLibrary() {
    {
      Db::Connection cn;
      LibraryFile::open(cn);
      const QList<Song> list = songs();
      for (int i = 0; i < list.size(); ++i) {
        const Track &t = kTracks[i];
        LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                     {list[i].path, t.title, t.artist, "Album", "2012", "Genre", "",
                                      QFileInfo(list[i].path).path() + "/", t.rating},
                                     i);
      }
    }
    w = start();
    ASSERT_EQ(w->Grelha_Musica->Rows(), 4);
  }

  // The grid's row with that title; 0 when it is not listed.
  int rowOf(const QString &title) const {
    for (int r = 1; r < w->Grelha_Musica->Rows(); ++r) {
      if (w->Grelha_Musica->TextMatrix(r, 1) == title) {
        return r;
      }
    }
    return 0;
  }

  bool shown(QWidget *c) const {
    return w->isActiveWindow() && X11Tools::placed(w) && c->isVisible() && !c->isHidden();
  }
  double position() const { return w->Wmp->controls()->currentPosition(); }

  // Plays the song with that title, pauses it, types "Tone" into the filter box and
  // presses Play, then Pause: each by the user at the desktop. The stars must show
  // `stars` before Play; the filter lists the song on `listedRow` (0: not listed), which
  // is current.
  void playPauseFilterResume(int track, const QString &stars, int listedRow) {
    const Track &t = kTracks[track];
    const QString path = songs()[track].path;
    FlexGrid *g = w->Grelha_Musica;
    QWidget *box = w->Text_Pesquisar_Musica->editor();
    double held = -1;
    QString resumedUrl;
    double resumedAt = -1;
    QString playingTitle, compactTitle, pausedTitle;
    const std::vector<Step> steps = {
        {"the main window up", UserSteps::when([&] { return shown(w->Botao_Maximizar); }),
         [&] { user.click(w->Botao_Maximizar); }},
        {"the main window maximised to the work area", UserSteps::when([&] {
           return w->Maximizado && w->geometry() == X11Desktop::innerWorkArea() &&
                  X11Tools::placed(w) && shown(g);
         }),
         [&] {
           const QPoint at = g->viewport()->mapToGlobal(g->cellRect(rowOf(t.title), 1).center());
           user.xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep",
                         "0.2", "click", "--repeat", "2", "--delay", "80", "1"});
         }},
        {"the song playing past 3 s", UserSteps::when([&] {
           return w->Wmp->URL() == path && w->Wmp->playState() == PlayState::Playing &&
                  position() > 3.0 && shown(w->Botao_Pausa);
         }),
         [&] { user.click(w->Botao_Pausa); }},
        {"the song paused", UserSteps::when([&] {
           return w->Wmp->playState() == PlayState::Paused && shown(w->Botao_Play) && shown(box);
         }),
         [&] {
           held = position();
           user.click(box);
         }},
        {"the filter box focused", UserSteps::when([&] { return box->hasFocus(); }),
         [&] { user.type("Tone"); }},
        {"the grid filtered", UserSteps::when([&] {
           return w->Text_Pesquisar_Musica->Text() == "Tone" && g->Rows() == 3;
         }),
         [] {}},
        {"the stars " + stars.toStdString(),
         [&] {
           const QString now = starsOnScreen(*w);
           return now == stars
                      ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure() << "the screen shows " << now.toStdString();
         },
         [&] { user.click(w->Botao_Play); }},
        {"the transport playing again", UserSteps::when([&] {
           return w->Wmp->playState() == PlayState::Playing && shown(w->Botao_Pausa) &&
                  position() > 0.0;
         }),
         [&] {
           resumedUrl = w->Wmp->URL();
           resumedAt = position();
           playingTitle = w->Label_Faixa->Caption();
           compactTitle = Form_Mini_Player::instance()->Label_Faixa->Caption();
         }},
        // (Not at once: a second click there so soon would be a double-click.)
        {"the song played on for a moment",
         UserSteps::when([&] { return position() > resumedAt + 0.6 && shown(w->Botao_Pausa); }),
         [&] { user.click(w->Botao_Pausa); }},
        {"paused again", UserSteps::when([&] {
           return w->Wmp->playState() == PlayState::Paused && shown(w->Botao_Play);
         }),
         [&] { pausedTitle = w->Label_Faixa->Caption(); }},
    };
    ASSERT_TRUE(user.take(steps));

    EXPECT_EQ(resumedUrl, path) << "another song plays";
    EXPECT_GE(resumedAt, held - 0.5) << "paused at " << held;
    EXPECT_GT(resumedAt, 2.5);
    const QString title = QString::fromUtf8(t.title);
    EXPECT_EQ(playingTitle, title + " (" + w->Label_Playing + ")");
    EXPECT_EQ(compactTitle, playingTitle);
    EXPECT_EQ(pausedTitle, title + " (" + w->Botao_Pausa->ToolTipText() + ")");
    // The tray pop-up, filled as a press on the icon fills it.
    w->Mostrar_Faixa_Musica_Formulario_Popup();
    EXPECT_EQ(Form_PopUp::instance()->Label_Faixa->Caption(), pausedTitle);
    EXPECT_EQ(Form_PopUp::instance()->Label_Artista->Caption(), t.artist);
    EXPECT_EQ(starsOnScreen(*w), stars);
    EXPECT_EQ(w->Musica_Linha_Pressionada, listedRow);
    EXPECT_EQ(g->Row(), listedRow);
    w->Parar_o_Player();
    EXPECT_TRUE(messages.empty());
  }

  Form_Principal *w = nullptr;
  UserSteps user;
};

// "Tone C", rated 3, is listed on the filter's second row.
TEST_F(ResumeAfterFilterInner, ThePlayingRowKept) {
  ASSERT_NO_FATAL_FAILURE(startLibrary());
  playPauseFilterResume(2, "11100", 2);
}

// "Bell B", rated 5, is not listed: no stars.
TEST_F(ResumeAfterFilterInner, ThePlayingRowHidden) {
  ASSERT_NO_FATAL_FAILURE(startLibrary());
  playPauseFilterResume(1, "00000", 0);
}

} // namespace
