/*
 * Moves the toast through slide-in, rest and slide-out on a simulated screen, so the expected
 * positions do not depend on the real display. The tests using stepped() call the tick methods by
 * hand, while the last two let the real timers run through the event loop. Timer1 raises the toast
 * 30 twips a step, then Timer2 times the stay and its tick enables Timer3 for the way down. The
 * toast is a single shared instance, so a test that needs a fresh one unloads the old one and
 * delivers its deferred delete first.
 */
#include "core/Form_Notificacao.h"
#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace {

// A 1280 x 1024 screen (15 twips per pixel: 15360 twips high) whose work area
// leaves a 40-pixel taskbar on the given edge.
Form_Notificacao::Ecra ecra(char edge) {
  const QRect tela(0, 0, 1280, 1024);
  switch (edge) {
  case 'b':
    return {tela, QRect(0, 0, 1280, 984)};
  // The work area's bottom is 40 + 984 = 1024, the same as the screen's, so this taskbar takes
  // nothing from the resting height.
  case 't':
    return {tela, QRect(0, 40, 1280, 984)};
  case 'l':
    return {tela, QRect(40, 0, 1240, 1024)};
  default:
    return {tela, QRect(0, 0, 1240, 1024)};
  }
}

class Toast : public ::testing::Test {
protected:
  void SetUp() override {
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
    // The lambda reads edge at each call, so a test can move the taskbar between toasts without
    // registering again. It holds this, which is why TearDown puts an empty one in its place.
    Form_Notificacao::Substituir_Ecra([this] { return ecra(edge); });
  }
  void TearDown() override {
    if (Form_Notificacao::exists()) {
      Form_Notificacao::instance()->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form_Notificacao::Substituir_Ecra({});
  }
  // A toast whose clock the test drives: its own timers are kept still.
  Form_Notificacao *stepped() {
    Form_Notificacao *t = Form_Notificacao::instance();
    t->Timer1->setEnabled(false);
    t->Show();
    return t;
  }
  static void still(Form_Notificacao *t) {
    t->Timer1->setEnabled(false);
    t->Timer2->setEnabled(false);
    t->Timer3->setEnabled(false);
  }
  // Asks the QWindow, which exists only once the native window has been created, so call this
  // after Show().
  static bool onTop(Form_Notificacao *t) {
    return t->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
  }

  TempProgramFolder folder{true};
  char edge = 'b';
};

TEST_F(Toast, StartsBelowTheScreenAtTheRightWithItsTextCentred) {
  Form_Notificacao *t = stepped();
  // The top starts at pixel 1024, one past the last visible row. The left edge is (19200 - 6105 -
  // 50) / 15 = 869 after truncation, and with a width of 407 pixels the toast ends at 1276, four
  // short of the screen's edge.
  EXPECT_EQ(t->Topo(), 15360);
  EXPECT_EQ(t->y(), 1024);
  EXPECT_EQ(t->size(), QSize(6105 / 15, 975 / 15));
  EXPECT_EQ(t->x(), (1280 * 15 - 6105 - 50) / 15);
  EXPECT_EQ(t->Contador_Saida, 100);
  EXPECT_EQ(t->Label_Musica_Adicionada->Caption(), "The song was added to your music.");
  EXPECT_EQ(t->Label_Musica_Adicionada->x(), 720 / 15);
  EXPECT_EQ(t->Icon_Info->geometry(), QRect(8, (65 - 32) / 2, 32, 32));
  // Twice the label's centre is compared with the toast's height of 65; the difference of 1 allows
  // for an odd pixel that cannot be split.
  EXPECT_LE(
      std::abs(2 * t->Label_Musica_Adicionada->y() + t->Label_Musica_Adicionada->height() - 65), 1);
  EXPECT_FALSE(t->Timer2->Enabled());
  EXPECT_FALSE(t->Timer3->Enabled());
  EXPECT_FALSE(onTop(t));
}

TEST_F(Toast, RestsJustAboveTheTaskbarOrTheScreenEdge) {
  struct Case {
    char edge;
    int taskbar, steps, rest;
  };
  // Resting bottom = rest + 975: 15 twips above the taskbar's top or the screen's bottom.
  const Case cases[] = {
      {'b', 600, 53, 13770}, {'t', 0, 33, 14370}, {'l', 0, 33, 14370}, {'r', 0, 33, 14370}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.edge);
    edge = c.edge;
    Form_Notificacao *t = stepped();
    int steps = 0;
    while (!t->Timer2->Enabled() && steps < 1000) {
      const int before = t->Topo();
      t->Timer1_Tick();
      // Ticks that move the toast must find it not yet on top, so the tick that puts it there is a
      // later one that does not move it.
      if (t->Topo() != before) {
        EXPECT_EQ(t->Topo(), before - 30);
        EXPECT_FALSE(onTop(t));
        ++steps;
      }
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(t->Altura_Barra_Tarefas, c.taskbar);
    EXPECT_EQ(t->Topo(), c.rest);
    EXPECT_EQ(t->y(), c.rest / 15);
    // With the taskbar at the bottom, 15360 - 600 - (13770 + 975) = 15. One step earlier it would
    // be -15: the toast stops at the first step that clears the taskbar, which keeps the gap under
    // one step of 30.
    const int gap = 15360 - c.taskbar - (t->Topo() + t->Height());
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 29);
    EXPECT_TRUE(onTop(t));
    // Later ticks leave it where it is, on top.
    t->Timer1_Tick();
    t->Timer1_Tick();
    EXPECT_EQ(t->Topo(), c.rest);
    EXPECT_TRUE(onTop(t));
    t->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(Toast, SlidesDownAsAnOrdinaryWindowAndClosesAfterFiftyStepsAtMost) {
  struct Case {
    char edge;
    int moves;
  };
  // From 13770 the screen's edge is 53 steps away: the count ends it after 50.
  // From 14370 it leaves the screen after 33 steps.
  for (const Case c : {Case{'b', 50}, Case{'t', 33}}) {
    SCOPED_TRACE(c.edge);
    edge = c.edge;
    Form_Notificacao *t = stepped();
    while (!t->Timer2->Enabled()) {
      t->Timer1_Tick();
    }
    still(t);
    // still() has just stopped all three timers, so Timer3 can only have been started by this
    // tick.
    t->Timer2_Tick();
    EXPECT_TRUE(t->Timer3->Enabled());
    EXPECT_FALSE(t->Timer1->Enabled());
    EXPECT_FALSE(onTop(t));
    still(t);
    const int rest = t->Topo();
    int moves = 0;
    while (Form_Notificacao::exists() && moves < 1000) {
      const int before = t->Topo();
      t->Timer3_Tick();
      // The closing tick does not count as a move, and t is not read after it.
      if (!Form_Notificacao::exists()) {
        break;
      }
      EXPECT_EQ(t->Topo(), before + 30);
      EXPECT_EQ(t->Contador_Saida, 100 - 2 * (moves + 1));
      ++moves;
    }
    EXPECT_EQ(moves, c.moves);
    EXPECT_FALSE(Form_Notificacao::exists());
    // 13770 + 50 * 30 = 15270 is still on the screen, but the counter has run from 100 to 0; 14370
    // + 33 * 30 = 15360 has just left it.
    EXPECT_EQ(rest + 30 * moves >= 15360, c.edge == 't');
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(Toast, TextComesFromTheLiveLanguageAndMayBeMissing) {
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Form_Notificacao *t = stepped();
  EXPECT_EQ(t->Label_Musica_Adicionada->Caption(),
            QString::fromUtf8("A música foi adicionada às suas músicas."));
  t->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  folder.write("Languages/Bare.lng", "[Main]\r\nTitle=x\r\n");
  Form_Preferencias::instance()->Text_Lingua->setText("Bare");
  t = stepped();
  EXPECT_EQ(t->Label_Musica_Adicionada->Caption(), "");
  t->Timer1_Tick();
  EXPECT_EQ(t->Topo(), 15360 - 30) << "an empty line still slides in";
}

// The whole sequence on its own timers: one toast at a time and a 4-second stay
// that later ticks and second showings do not extend.
TEST_F(Toast, RealRunShowsOneToastThatClosesItself) {
  Form_Notificacao *t = Form_Notificacao::instance();
  t->Show();
  QElapsedTimer clock;
  clock.start();
  qint64 arrived = -1;
  qint64 leaving = -1;
  bool secondShown = false;
  while (Form_Notificacao::exists() && clock.elapsed() < 12000) {
    // A timer may close the toast in here, so exists() is asked again before t is used.
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!Form_Notificacao::exists()) {
      break;
    }
    if (arrived < 0 && t->Timer2->Enabled()) {
      arrived = clock.elapsed();
    }
    if (arrived >= 0 && !secondShown && clock.elapsed() - arrived > 2000) {
      // A second notification while the first rests.
      EXPECT_EQ(Form_Notificacao::instance(), t);
      t->Show();
      secondShown = true;
    }
    if (leaving < 0 && t->Timer3->Enabled()) {
      leaving = clock.elapsed();
    }
  }
  EXPECT_FALSE(Form_Notificacao::exists());
  ASSERT_GE(arrived, 0);
  ASSERT_GE(leaving, 0);
  // Arrival is noticed by polling, a little after Timer2 started, so the measured stay can fall
  // slightly short of 4000.
  EXPECT_GE(leaving - arrived, 3900);
  EXPECT_LE(leaving - arrived, 5500) << "a restarted stay would last until 6000";
}

// Run under X11 (the offscreen platform activates every window it shows): the
// window the user types in keeps the focus while the toast slides in and rests.
TEST_F(Toast, OnX11NeverTakesTheFocus) {
  if (QGuiApplication::platformName() != "xcb") {
    GTEST_SKIP() << "needs the X11 platform";
  }
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  QElapsedTimer clock;
  clock.start();
  while (QApplication::activeWindow() != &other && clock.elapsed() < 3000) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_EQ(QApplication::activeWindow(), &other);

  Form_Notificacao *t = Form_Notificacao::instance();
  t->Show();
  qint64 arrived = -1;
  clock.restart();
  // Goes on for 300 ms after arrival, so the change to staying on top is covered too.
  while (clock.elapsed() < 3000 && (arrived < 0 || clock.elapsed() - arrived < 300)) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (arrived < 0 && t->Timer2->Enabled()) {
      arrived = clock.elapsed();
    }
    ASSERT_EQ(QApplication::activeWindow(), &other);
  }
  EXPECT_GE(arrived, 0);
  EXPECT_TRUE(t->isVisible());
  EXPECT_EQ(t->y(), 1024 - 65 - 40 - 1) << "resting 15 twips above the taskbar";
}

} // namespace
