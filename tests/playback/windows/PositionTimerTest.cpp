// What the user sees of the position: the time shown keeps up with the player
// within a second while a window shows it, never passes the length shown, and
// while no window shows it (hidden or minimised) nothing is drawn, the end of a
// song still moves on, and the time is up to date the moment a window shows again.
#include "WindowsFixture.h"

#include "playback/Form_Mini_Player.h"
#include "playback/Module_Video.h"
#include "playback/Transporte.h"
#include "support/MediaFiles.h"

#include <QFile>

#include <cmath>

using namespace playbackwindows;

namespace {

// "mm:ss" or "h:mm:ss" in seconds.
int seconds(const QString &text) {
  int total = 0;
  for (const QString &part : text.split(':')) {
    total = total * 60 + part.toInt();
  }
  return total;
}

// A VBR MP3 of `played` seconds whose Xing header counts only half its frames:
// the engine gives it half the length it plays for.
QString halfCountedMp3() {
  const QString path = Aux::caminho(QStringLiteral("half-counted.mp3"));
  if (QFile::exists(path)) {
    return path;
  }
  QByteArray bytes = Aux::ler(Aux::mp3(QStringLiteral("vbr-four.mp3"), {"-q:a", "5"}, 4.0));
  const qsizetype xing = bytes.indexOf("Xing");
  EXPECT_GT(xing, 0) << "no Xing header";
  if (xing > 0) {
    auto *frames = reinterpret_cast<unsigned char *>(bytes.data() + xing + 8);
    quint32 count =
        quint32(frames[0]) << 24 | quint32(frames[1]) << 16 | quint32(frames[2]) << 8 | frames[3];
    count /= 2;
    for (int i = 0; i < 4; ++i) {
      frames[i] = static_cast<unsigned char>(count >> (24 - 8 * i));
    }
  }
  Aux::escrever(path, bytes);
  return path;
}

class PositionTimer : public PlaybackWindows {
protected:
  // A 3 s song, then a 30 s one.
  Form_Principal *startWithShortSong() {
    Form_Principal *w = start();
    QList<Song> list = songs().mid(0, 1);
    list.prepend({Aux::mp3(QStringLiteral("three.mp3"), {}, 3), QStringLiteral("Three")});
    fill(w->Grelha_Musica, list);
    w->Grelha_Reproduzida = w->Grelha_Visivel = w->Grelha_Musica;
    QObject::connect(w->Timer_Slider_Video, &Timer::Tick, w, [this] { ++ticks; });
    return w;
  }
  bool waitSecondRow(Form_Principal *w) {
    return waitUntil([w] { return w->Musica_Linha_Pressionada == 2; }, 20000);
  }
  // Calls `look` every 20 ms for `ms`.
  static void watch(int ms, const std::function<void()> &look) {
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, look);
    probe.start(20);
    waitUntil([] { return false; }, ms);
  }
  int ticks = 0;
};

// The time and the knob shown are never more than a second behind the player,
// from the start of a song through a seek.
TEST_F(PositionTimer, TheTimeAndKnobShownKeepUpWithinASecond) {
  Form_Principal *w = startWithShortSong();
  fill(w->Grelha_Musica, songs().mid(0, 1)); // the 30 s song alone
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([w] { return w->Wmp->controls()->currentPosition() > 0.2; }));
  const auto knobAt = [w](double at) {
    return PlaybackRules::knobLeftFor(Transporte::mainBar(*w),
                                      double(float(std::floor(std::max(0.0, at))) / 30.0f));
  };
  int samples = 0;
  QStringList behind, knobBehind;
  const auto look = [&] {
    const QString shown = w->Tempo_Estimado->Caption();
    const int knob = w->Slide->x();
    const double p = w->Wmp->controls()->currentPosition();
    ++samples;
    // Shown is the position at some moment of the last second, rounded.
    const int s = seconds(shown);
    if (s < std::lround(p - 1.0) || s > std::lround(p) + 1) {
      behind << QStringLiteral("%1 at %2").arg(shown).arg(p);
    }
    if (knob < knobAt(p - 1.0) || knob > knobAt(p)) {
      knobBehind << QStringLiteral("%1 at %2").arg(knob).arg(p);
    }
  };
  watch(2500, look);
  // A seek shows its place within a second too.
  w->seekPlayers(20.0 / 30.0);
  watch(1000, [] {});
  watch(1500, look);
  EXPECT_GT(samples, 100);
  EXPECT_TRUE(behind.isEmpty()) << behind.join(", ").toStdString();
  EXPECT_TRUE(knobBehind.isEmpty()) << knobBehind.join(", ").toStdString();
  EXPECT_GE(seconds(w->Tempo_Estimado->Caption()), 20);
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:30");
  w->Parar_o_Player();
}

// At its end the time shown stops at the length shown, also for a file whose
// header gives a shorter length than it plays for.
TEST_F(PositionTimer, TheTimeShownNeverPassesTheLengthShown) {
  Form_Principal *w = startWithShortSong();
  for (const QString &file : {Aux::mp3(QStringLiteral("three.mp3"), {}, 3), halfCountedMp3()}) {
    fill(w->Grelha_Musica, {{file, QStringLiteral("Short")}});
    playRow(w, w->Grelha_Musica, 1);
    ASSERT_TRUE(waitState(w, PlayState::Playing)) << file.toStdString();
    QStringList past;
    int samples = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const QString shown = w->Tempo_Estimado->Caption();
      const QString length = w->Label_Duracao->Caption();
      ++samples;
      if (!length.isEmpty() && seconds(shown) > seconds(length)) {
        past << shown + " of " + length;
      }
    });
    probe.start(20);
    // To the end: the one row stops.
    EXPECT_TRUE(waitUntil([w] { return w->Faixa_em_Reproducao.isEmpty(); }, 20000))
        << file.toStdString();
    probe.stop();
    EXPECT_GT(samples, 50) << file.toStdString();
    EXPECT_TRUE(past.isEmpty()) << file.toStdString() << ": " << past.join(", ").toStdString();
  }
}

// Hidden or minimised with no other window showing the times: nothing ticks and
// the time shown rests, the end of the song still moves on, and the time is the
// player's the moment the window is back.
TEST_F(PositionTimer, UnseenTheTimeRestsAndTheSongStillMovesOn) {
  struct Case {
    const char *name;
    std::function<void(Form_Principal *)> away, back;
  };
  const QList<Case> cases = {
      {"hidden", [](Form_Principal *w) { w->Hide(); }, [](Form_Principal *w) { w->Show(); }},
      {"minimised", [](Form_Principal *w) { w->showMinimized(); },
       [](Form_Principal *w) { w->showNormal(); }},
  };
  for (const Case &c : cases) {
    Form_Principal *w = startWithShortSong();
    playRow(w, w->Grelha_Musica, 1);
    ASSERT_TRUE(waitState(w, PlayState::Playing)) << c.name;
    c.away(w);
    ticks = 0;
    const QString restingAt = w->Tempo_Estimado->Caption();
    QStringList changes;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (w->Tempo_Estimado->Caption() != restingAt) {
        changes << w->Tempo_Estimado->Caption();
      }
    });
    probe.start(20);
    ASSERT_TRUE(waitSecondRow(w)) << c.name;
    ASSERT_TRUE(waitUntil([w] { return w->Wmp->controls()->currentPosition() > 1.2; })) << c.name;
    probe.stop();
    EXPECT_EQ(ticks, 0) << c.name;
    EXPECT_TRUE(changes.isEmpty()) << c.name << ": " << changes.join(", ").toStdString();
    EXPECT_TRUE(w->Timer_Slider_Video->Enabled()) << c.name << ": the transport still plays";

    // Back: the current time at once, before any tick.
    c.back(w);
    EXPECT_EQ(w->Tempo_Estimado->Caption(),
              Module_Video::Formatar_Tempo(w->Wmp->controls()->currentPosition()))
        << c.name;
    EXPECT_EQ(w->Label_Duracao->Caption(), "00:30") << c.name;
    EXPECT_EQ(w->Label_Faixa->Caption(), "Song 1") << c.name;
    EXPECT_TRUE(waitUntil([this] { return ticks > 0; })) << c.name;
    w->Parar_o_Player();
    unloadAll();
  }
}

// Minimised, the compact player on show keeps the times going.
TEST_F(PositionTimer, AnotherWindowOnShowKeepsTheTimeGoing) {
  Form_Principal *w = startWithShortSong();
  fill(w->Grelha_Musica, songs().mid(0, 1));
  playRow(w, w->Grelha_Musica, 1);
  ASSERT_TRUE(waitState(w, PlayState::Playing));
  w->showMinimized();
  Form_Mini_Player::instance()->Show();
  const QString before = Form_Mini_Player::instance()->Tempo_Estimado->Caption();
  EXPECT_TRUE(waitUntil(
      [&] { return Form_Mini_Player::instance()->Tempo_Estimado->Caption() != before; }, 3000));
  w->Parar_o_Player();
}

} // namespace
