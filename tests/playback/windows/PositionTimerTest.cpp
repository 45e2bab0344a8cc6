// The position timer runs while a window that shows the times is on screen: the
// times and knobs follow a song to its end; with every such window hidden or
// minimised the timer does not fire, the end of a song still moves on, and the
// times are up to date the moment a window shows again.
#include "WindowsFixture.h"

#include "playback/Form_Mini_Player.h"
#include "playback/Module_Video.h"
#include "playback/Transporte.h"
#include "support/MediaFiles.h"

#include <cmath>

using namespace playbackwindows;

namespace {

class PositionTimer : public PlaybackWindows {
protected:
  // A 3 s song, then a 30 s one.
  Form_Principal *startWithShortSong() {
    Form_Principal *w = start();
    QList<Song> list = songs().mid(0, 1);
    list.prepend({Aux::mp3(QStringLiteral("three.mp3"), {}, 3), QStringLiteral("Three")});
    fill(w->Grelha_Musica, list);
    w->Grelha_Reproduzida = w->Grelha_Visivel = w->Grelha_Musica;
    QObject::connect(w->Timer_Slider_Video, &Timer::Tick, w, [this, w] {
      ++ticks;
      latestElapsed = std::max(latestElapsed, w->Tempo_Estimado->Caption());
      farthestKnob = std::max(farthestKnob, w->Slide->x());
    });
    return w;
  }
  bool waitSecondRow(Form_Principal *w) {
    return waitUntil([w] { return w->Musica_Linha_Pressionada == 2; }, 20000);
  }
  int ticks = 0;
  QString latestElapsed;
  int farthestKnob = 0;
};

TEST_F(PositionTimer, TheTimesAndKnobsFollowASongToItsEnd) {
  Form_Principal *w = startWithShortSong();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitSecondRow(w));
  EXPECT_GE(latestElapsed, QStringLiteral("00:02"));
  // Whole seconds: the last one of three puts the knob two thirds along.
  EXPECT_GE(farthestKnob, PlaybackRules::knobLeftFor(Transporte::mainBar(*w), 2.0 / 3));
  EXPECT_EQ(w->Label_Faixa->Caption(), "Song 1");
  w->Parar_o_Player();
}

// While a song plays the timer ticks once a second, at the half seconds when the
// rounded time changes; the time shown never trails the position by much (a tick
// at the wrong moment would leave it up to a second behind) and the knob, placed
// at the same ticks, by more than half a second and a little.
TEST_F(PositionTimer, PlayingTheTimerTicksWhenWhatItShowsChanges) {
  Form_Principal *w = startWithShortSong();
  fill(w->Grelha_Musica, songs().mid(0, 1)); // the 30 s song alone
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([w] { return w->Wmp->controls()->currentPosition() > 0.5; }));
  ticks = 0;
  int late = 0;
  int lateKnob = 0;
  int samples = 0;
  const auto knobAt = [w](double seconds) {
    const double r = double(float(std::floor(seconds)) / 30.0f);
    return PlaybackRules::knobLeftFor(Transporte::mainBar(*w), r);
  };
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const double p = w->Wmp->controls()->currentPosition();
    const QString shown = w->Tempo_Estimado->Caption();
    ++samples;
    if (shown != Module_Video::Formatar_Tempo(p) &&
        shown != Module_Video::Formatar_Tempo(p - 0.35)) {
      ++late;
    }
    const int knob = w->Slide->x();
    if (knob != knobAt(p) && knob != knobAt(p - 0.5) && knob != knobAt(p - 0.85)) {
      ++lateKnob;
    }
  });
  probe.start(15);
  waitUntil([] { return false; }, 3000);
  probe.stop();
  EXPECT_GT(samples, 50);
  EXPECT_EQ(late, 0) << "the time shown trailed the position by more than 0.35 s";
  EXPECT_EQ(lateKnob, 0) << "the knob trailed the position by more than 0.85 s";
  EXPECT_GE(ticks, 2);
  EXPECT_LE(ticks, 4) << "one change a second, not ten ticks";
  // A seek shows its time within an interval or two.
  w->seekPlayers(20.0 / 30.0);
  EXPECT_TRUE(
      waitUntil([w] { return w->Tempo_Estimado->Caption() >= QStringLiteral("00:20"); }, 400));
  w->Parar_o_Player();
}

TEST_F(PositionTimer, UnseenTheTimerRestsAndTheSongStillMovesOn) {
  Form_Principal *w = startWithShortSong();
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  // In the notification area with the pop-up gone.
  w->Hide();
  ticks = 0;
  ASSERT_TRUE(waitSecondRow(w));
  ASSERT_TRUE(waitUntil([w] { return w->Wmp->controls()->currentPosition() > 1.2; }));
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(w->Timer_Slider_Video->Enabled()) << "the transport still plays";

  // Shown again: the current time at once, before any tick.
  w->Show();
  EXPECT_EQ(w->Tempo_Estimado->Caption(),
            Module_Video::Formatar_Tempo(w->Wmp->controls()->currentPosition()));
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:30");
  EXPECT_EQ(w->Label_Faixa->Caption(), "Song 1");
  ASSERT_TRUE(waitUntil([this] { return ticks > 0; }));

  // Minimised, the same; the compact player on show keeps it going.
  w->showMinimized();
  ticks = 0;
  waitUntil([] { return false; }, 500);
  EXPECT_EQ(ticks, 0);
  Form_Mini_Player::instance()->Show();
  EXPECT_TRUE(waitUntil([this] { return ticks > 0; }));
  w->Parar_o_Player();
}

} // namespace
