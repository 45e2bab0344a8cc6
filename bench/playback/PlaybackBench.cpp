// CPU seconds of the program playing an MP3 with the main window shown (the
// position timer, the main and mini bars, a compact player and a pop-up stand-in
// registered as surfaces, and the hidden video window's silent mirror player) beside
// the mpv command line playing the same file, in the same run, in turns.
// Usage: playback_bench [--runs N] [--seconds S] [--no-mirror] [--no-video-surface]
// Run it on a display (xvfb-run) to count the drawing; without one it draws offscreen.
#include "BenchSupport.h"
#include "core/Module_Geral.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/player/MediaPlayer.h"
#include "platform/system/ProgramFolder.h"
#include "playback/PlaybackRules.h"
#include "playback/PlaybackSurfaces.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

// A compact player or pop-up: a small window whose labels and knobs the
// transport writes, as theirs will be.
class BenchSurface : public PlaybackSurface {
public:
  BenchSurface(Kind kind, bool mirror, bool shown) : PlaybackSurface(kind) {
    window_.resize(380, 120);
    title_ = new Label(&window_);
    title_->setGeometry(10, 10, 300, 13);
    elapsed_ = new Label(&window_);
    elapsed_->setGeometry(10, 40, 60, 13);
    duration_ = new Label(&window_);
    duration_->setGeometry(300, 40, 60, 13);
    knob_ = new Image(&window_);
    knob_->setGeometry(3, 70, 5, 5);
    volume_ = new Image(&window_);
    volume_->setGeometry(0, 90, 12, 5);
    if (mirror) {
      mirror_ = std::make_unique<MediaPlayer>(&window_, QStringLiteral("Wmp"),
                                              MediaPlayer::Sound::Silent);
      mirror_->setGeometry(200, 60, 160, 50);
    }
    window_.setVisible(shown);
  }
  void setTitle(const QString &t) override { update(title_, t); }
  void setElapsed(const QString &t) override { update(elapsed_, t); }
  void setDuration(const QString &t) override { update(duration_, t); }
  void placeSeekKnob(double r) override {
    const int left = PlaybackRules::knobLeftFor({0, 360, 5}, r);
    if (knob_->x() != left) {
      knob_->move(left, knob_->y());
    }
  }
  void setVolumeKnob(int left) override { volume_->move(left, volume_->y()); }
  MediaPlayer *mirrorPlayer() override { return mirror_.get(); }

private:
  static void update(Label *l, const QString &t) {
    if (l->Caption() != t) {
      l->setCaption(t);
    }
  }
  QWidget window_;
  Label *title_, *elapsed_, *duration_;
  Image *knob_, *volume_;
  std::unique_ptr<MediaPlayer> mirror_;
};

// CPU seconds of this process from the start of the track to its end.
double programCpu(const QString &file, double seconds, bool mirror) {
  auto w = std::make_unique<Form_Principal>();
  // The compact player and the pop-up on show; the video window loaded hidden,
  // as the program keeps it until the user opens it.
  BenchSurface compact(PlaybackSurface::Kind::CompactPlayer, false, true);
  BenchSurface popUp(PlaybackSurface::Kind::PopUp, false, true);
  BenchSurface video(PlaybackSurface::Kind::VideoWindow, mirror, false);
  PlaybackSurfaces::add(&compact);
  PlaybackSurfaces::add(&popUp);
  PlaybackSurfaces::add(&video);
  w->Show();
  w->Desenhar_Formulario();
  FlexGrid *g = w->Grelha_Musica;
  g->setCols(10);
  g->setRows(2);
  g->setTextMatrix(1, 0, file);
  g->setTextMatrix(1, 1, QStringLiteral("Bench tone"));
  w->Grelha_Reproduzida = g;
  g->setRow(1);
  w->Faixa_em_Reproducao = file;
  QCoreApplication::processEvents();

  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  w->Tocar_Media();
  QEventLoop loop;
  // The end of the track stops the transport (one row, no repeat).
  QObject::connect(w->Timer_Slider_Video, &Timer::Tick, &loop, [&] {
    if (w->Wmp->controls()->currentPosition() >= seconds) {
      loop.quit();
    }
  });
  QObject::connect(w->Wmp, &MediaPlayer::PlayStateChange, &loop, [&](int) {
    if (w->Faixa_em_Reproducao.isEmpty()) {
      loop.quit();
    }
  });
  QTimer::singleShot(int(seconds * 1000) + 20000, &loop, &QEventLoop::quit);
  loop.exec();
  getrusage(RUSAGE_SELF, &after);
  w->Parar_o_Player();
  return cpuSeconds(after) - cpuSeconds(before);
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  int runs = 3;
  double seconds = 60;
  bool mirror = true;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, atoi(argv[++i]));
    } else if (qstrcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::max(2.0, atof(argv[++i]));
    } else if (qstrcmp(argv[i], "--no-mirror") == 0) {
      mirror = false;
    } else if (qstrcmp(argv[i], "--no-video-surface") == 0) {
      headless = true;
    }
  }
  // No audio device for either side; the window draws on whatever display there
  // is, and the player's video surface needs a real one.
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  MediaPlayer::setOutputMode(offscreen || headless ? MediaPlayer::OutputMode::Headless
                                                   : MediaPlayer::OutputMode::NoAudio);

  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  Module_Geral::Ficheiro_Propriedades = dir.filePath(QStringLiteral("Properties.ini"));
  const QString mp3 = dir.filePath(QStringLiteral("tone.mp3"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "sine=frequency=440:duration=" + QString::number(seconds), "-ac", "2", "-b:a",
                "192k", mp3});
  if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
    std::fprintf(stderr, "ffmpeg could not make the media\n");
    return 1;
  }

  std::vector<double> ours, theirs;
  for (int i = 0; i < runs; ++i) {
    // In turns, so that a busy machine weighs on both alike.
    ours.push_back(programCpu(mp3, seconds, mirror));
    theirs.push_back(mpvCpu(mp3, seconds));
    std::printf("run %d: program %.3f s, mpv %.3f s\n", i + 1, ours.back(), theirs.back());
    std::fflush(stdout);
  }
  const double a = median(ours);
  const double b = median(theirs);
  std::printf("platform %s, %s mirror player\n", qPrintable(QGuiApplication::platformName()),
              mirror ? "with" : "without");
  std::printf("CPU for a %.0f s MP3 (s, median of %d): program %.3f, mpv %.3f, ratio %.2f "
              "(goal at most 1.5)\n",
              seconds, runs, a, b, b > 0 ? a / b : 0.0);
  return 0;
}
