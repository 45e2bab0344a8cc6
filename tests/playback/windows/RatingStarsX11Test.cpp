// The rating stars follow the row the program moves to, judged by what the screen of a
// desktop of the test's own (openbox, a notification area) shows of them: Next and
// Previous by the main window's buttons, the Controls menu, the compact player and the
// tray pop-up; the playlist window's arrow key; Space after the last row stopped; a
// track's end (the next row, repeat to the first, shuffle). And a click on a grid's row
// gives it the keyboard. Every click and key is a real one (xdotool). Each inner case is
// a program run of its own.
#include "WindowsFixture.h"

#include "PlaybackFixture.h"

#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "support/RatingStars.h"
#include "support/X11Desktop.h"

#include <QFileInfo>
#include <QScreen>
#include <QSystemTrayIcon>

#include <functional>

using namespace playbackwindows;

namespace {

TEST(RatingStarsX11, FollowTheRowOnADesktop) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  X11Desktop desktop;
  ASSERT_TRUE(desktop.start("bottom"));
  for (const char *inner :
       {"RatingStarsInner.TheMainWindowsWays", "RatingStarsInner.TheOtherWindowsWays",
        "RatingStarsInner.AClickOnAGridRowGivesItTheArrowKeys"}) {
    SCOPED_TRACE(inner);
    EXPECT_TRUE(desktop.runInner(QLatin1String(inner)));
  }
}

// --- Inside the desktop -------------------------------------------------------

// The library's three songs are rated 2, 5 and 3, rows 1 to 3.
const QStringList kRatings = {"2", "5", "3"};

QString litFor(int row) {
  const int n = kRatings.value(row - 1).toInt();
  return QString(n, u'1') + QString(5 - n, u'0');
}

bool xdotool(const QStringList &arguments) {
  return X11Tools::xdotool(arguments);
}

// A real press of the left button `times` times at a point of the screen.
bool clickAt(QPoint at, int times = 1) {
  // (A synchronous move would wait for ever when the pointer is there already.)
  return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2",
                  "click", "--repeat", QString::number(times), "--delay", "80", "1"});
}

bool clickRow(FlexGrid *grid, int row, int times = 1) {
  return clickAt(grid->viewport()->mapToGlobal(grid->cellRect(row, 1).center()), times);
}

bool shownAndPlaced(QWidget *window) {
  return window->isVisible() && X11Tools::viewable(window) && X11Tools::placed(window);
}

class RatingStarsInner : public PlaybackWindows {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside RatingStarsX11";
    }
    PlaybackWindows::SetUp();
  }

  // The three 30 s songs in the music library, rated, and the main window started on
  // them, on screen where Qt takes it to be.
  Form_Principal *startRated() {
    writeSettings({"[Preferences]", "Check_Tray=1"});
    {
      Db::Connection cn;
      LibraryFile::open(cn);
      const QList<Song> list = songs();
      for (int i = 0; i < list.size(); ++i) {
        const Song &s = list[i];
        LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                     {s.path, s.title, s.artist, "Album", "2012", "Genre", "",
                                      QFileInfo(s.path).path() + "/", kRatings[i]},
                                     i);
      }
    }
    w = start();
    w->resize(1200, 800); // room for the player bar's search box
    EXPECT_TRUE(waitUntil([this] { return shownAndPlaced(w) && w->isActiveWindow(); }));
    EXPECT_EQ(w->Grelha_Musica->Rows(), 4);
    return w;
  }

  // Plays a row by a double-click on it, the stars showing its rating.
  void playByDoubleClick(int row) {
    ASSERT_TRUE(waitUntil([this] { return shownAndPlaced(w); }));
    ASSERT_TRUE(clickRow(w->Grelha_Musica, row, 2));
    const auto plays = [this, row] {
      return w->Musica_Linha_Pressionada == row && w->Wmp->playState() == PlayState::Playing &&
             w->Wmp->controls()->currentPosition() > 0.2;
    };
    ASSERT_TRUE(waitUntil(plays)) << "row " << row << " does not play";
    ASSERT_TRUE(waitUntil([this, row] { return starsOnScreen(*w) == litFor(row); }))
        << "row " << row << " played, the screen shows " << starsOnScreen(*w).toStdString();
  }

  // The track playing reaches its last second.
  void toTheEnd() { w->seekPlayers(28.5 / 30.0); }

  // The grid's current row is `row` and, once the main window is back on screen, the
  // stars it shows are that row's.
  void expectStarsOf(int row) {
    EXPECT_TRUE(waitUntil([this] { return shownAndPlaced(w); })) << "the main window is away";
    const auto shown = [this, row] {
      return w->Grelha_Musica->Row() == row && starsOnScreen(*w) == litFor(row);
    };
    EXPECT_TRUE(waitUntil(shown)) << "current row " << w->Grelha_Musica->Row()
                                  << ", the screen shows " << starsOnScreen(*w).toStdString()
                                  << " for row " << row << "'s " << litFor(row).toStdString();
  }

  void openMenuItem(int menu, Label *item) {
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(w->Label_Menu(menu)));
    ASSERT_TRUE(waitUntil([item] { return item->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(item));
  }

  // View > the compact player, in the main window's place.
  Form_Mini_Player *compactPlayer() {
    openMenuItem(2, w->Menu_Ver(0));
    Form_Mini_Player *m = Form_Mini_Player::instance();
    EXPECT_TRUE(waitUntil([m] { return shownAndPlaced(m); }));
    return m;
  }

  struct Way {
    const char *name;
    int from; // the row played first
    std::function<void()> act;
    int to; // the grid's current row after
  };

  void run(const QList<Way> &ways) {
    for (const Way &way : ways) {
      SCOPED_TRACE(way.name);
      ASSERT_NO_FATAL_FAILURE(playByDoubleClick(way.from));
      ASSERT_NO_FATAL_FAILURE(way.act());
      expectStarsOf(way.to);
    }
  }

  Form_Principal *w = nullptr;
};

TEST_F(RatingStarsInner, TheMainWindowsWays) {
  startRated();
  const QList<Way> ways = {
      {"the Next button", 1, [this] { X11Tools::click(w->Botao_Seguinte); }, 2},
      {"the Previous button", 3, [this] { X11Tools::click(w->Botao_Antes); }, 2},
      {"Controls > Next", 2, [this] { openMenuItem(3, w->Menu_Controlos(2)); }, 3},
      {"Controls > Previous", 2, [this] { openMenuItem(3, w->Menu_Controlos(1)); }, 1},
      {"a track's end: the next row", 1,
       [this] {
         toTheEnd();
         ASSERT_TRUE(waitUntil([this] { return w->Musica_Linha_Pressionada == 2; }, 15000));
       },
       2},
      {"the last row's end with repeat: the first row", 3,
       [this] {
         w->Repetir = true;
         toTheEnd();
         ASSERT_TRUE(waitUntil([this] { return w->Musica_Linha_Pressionada == 1; }, 15000));
         w->Repetir = false;
       },
       1},
      // The last row ends and stops; a click shows another row, and Space plays the
      // playing row again, back on it.
      {"Space after the last row stopped", 3,
       [this] {
         toTheEnd();
         ASSERT_TRUE(waitUntil([this] { return w->Faixa_em_Reproducao.isEmpty(); }, 15000));
         ASSERT_TRUE(clickRow(w->Grelha_Musica, 1));
         ASSERT_TRUE(waitUntil([this] { return starsOnScreen(*w) == litFor(1); }))
             << starsOnScreen(*w).toStdString();
         ASSERT_TRUE(xdotool({"key", "space"}));
         ASSERT_TRUE(waitUntil([this] { return w->Wmp->playState() == PlayState::Playing; }));
       },
       3},
  };
  run(ways);

  // Shuffle: whichever row the end picks, its stars; the pick may be the row that
  // ended, so a few ends in a row reach another.
  ASSERT_NO_FATAL_FAILURE(playByDoubleClick(1));
  w->Aleatorio = true;
  int playing = 1;
  for (int end = 0; end < 4 && playing == 1; ++end) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(waitUntil([this] { return w->Wmp->controls()->currentPosition() > 0.2; }));
    toTheEnd();
    ASSERT_TRUE(waitUntil([this] { return w->Wmp->controls()->currentPosition() > 25.0; }));
    ASSERT_TRUE(waitUntil(
        [this] {
          const double p = w->Wmp->controls()->currentPosition();
          return w->Wmp->playState() == PlayState::Playing && p > 0.0 && p < 20.0;
        },
        15000))
        << "no new track";
    playing = int(w->Musica_Linha_Pressionada);
    expectStarsOf(playing);
  }
  w->Aleatorio = false;
  w->Parar_o_Player();
  EXPECT_TRUE(messages.empty());
}

TEST_F(RatingStarsInner, TheOtherWindowsWays) {
  startRated();
  const auto restore = [this](Form_Mini_Player *m) {
    ASSERT_NO_FATAL_FAILURE(X11Tools::click(m->Botao_Restaurar));
  };
  const QList<Way> ways = {
      {"the compact player's Next", 1,
       [&] {
         Form_Mini_Player *m = compactPlayer();
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(m->Botao_Seguinte));
         restore(m);
       },
       2},
      {"the compact player's Previous", 3,
       [&] {
         Form_Mini_Player *m = compactPlayer();
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(m->Botao_Antes));
         restore(m);
       },
       2},
      // The list's row is the playing grid's: Down there moves it, and plays nothing.
      {"Down in the playlist window", 1,
       [&] {
         Form_Mini_Player *m = compactPlayer();
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(m->Label_Lista));
         Form_Lista *lista = Form_Lista::instance();
         ASSERT_TRUE(waitUntil([lista] { return shownAndPlaced(lista); }));
         ASSERT_TRUE(clickRow(lista->Grelha_Lista_Em_Reproducao, 1));
         ASSERT_TRUE(waitUntil([lista] { return lista->Grelha_Lista_Em_Reproducao->hasFocus(); }));
         ASSERT_TRUE(xdotool({"key", "Down"}));
         ASSERT_TRUE(waitUntil([this] { return w->Grelha_Musica->Row() == 2; }));
         EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
         restore(m);
       },
       2},
      {"the tray pop-up's Next", 1,
       [&] {
         ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(w->Botao_Minimizar));
         ASSERT_TRUE(waitUntil([this] { return w->Modo_Tray && !w->isVisible(); }));
         const QRect icon = X11Tools::dockedIcon();
         ASSERT_TRUE(icon.isValid()) << "no icon docked in the notification area";
         Form_PopUp *p = Form_PopUp::instance();
         ASSERT_TRUE(clickAt(icon.center()));
         ASSERT_TRUE(waitUntil([p] { return shownAndPlaced(p); }));
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Botao_Ampliar));
         ASSERT_TRUE(waitUntil([p] { return !p->simpleView() && shownAndPlaced(p); }));
         ASSERT_NO_FATAL_FAILURE(X11Tools::click(p->Botao_Seguinte));
         ASSERT_TRUE(waitUntil([this] { return w->Musica_Linha_Pressionada == 2; }));
         // A double-click on the icon brings the window back.
         ASSERT_TRUE(clickAt(icon.center(), 2));
         ASSERT_TRUE(waitUntil([this] { return w->isVisible() && !w->Modo_Tray; }));
       },
       2},
  };
  run(ways);
  w->Parar_o_Player();
  EXPECT_TRUE(messages.empty());
}

// A click on a row gives the grid the keyboard, from a box that had it: Down then
// moves the current row, and the stars follow it.
TEST_F(RatingStarsInner, AClickOnAGridRowGivesItTheArrowKeys) {
  startRated();
  QWidget *box = w->Text_Pesquisar_Musica->editor();
  ASSERT_TRUE(box->isVisible());
  ASSERT_NO_FATAL_FAILURE(X11Tools::click(box));
  ASSERT_TRUE(waitUntil([box] { return box->hasFocus(); }));
  FlexGrid *g = w->Grelha_Musica;
  ASSERT_TRUE(clickRow(g, 2));
  ASSERT_TRUE(waitUntil([g] { return g->Row() == 2; }));
  ASSERT_TRUE(xdotool({"key", "Down"}));
  EXPECT_TRUE(waitUntil([g] { return g->Row() == 3; })) << "the keys went elsewhere";
  expectStarsOf(3);
  EXPECT_TRUE(messages.empty());
}

} // namespace
