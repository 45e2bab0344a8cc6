// Processor time and wake-ups while the same MP3 plays to its end in the program
// (its main window on show, then hidden in the notification area; a compact
// player, a pop-up and the video window with its silent mirror player loaded
// and hidden, as the program keeps them), in a dedicated audio player (audacious,
// headless, in a home of its own) and in the mpv command line (--no-video), in
// turns. Each of the program's runs goes with a run of audacious back to back, the
// two taking turns at going first; the program's ratio to audacious is the median of
// these pairs' ratios, so that a busy moment of the machine weighs on both runs of a
// pair alike. All three play to a sound server of the benchmark's own (PulseAudio with
// a null sink), audacious through its PulseAudio output; nothing records that sink, so
// it plays at the pace its players ask for, as a desktop's does. With --null-output the
// program and mpv play to no output and audacious to SDL's dummy driver. Both
// figures are taken over the same stretch of steady playback in each: from a few
// seconds after the start to shortly before the end. Wake-ups are the voluntary and
// involuntary context switches of every thread of the process
// (/proc/PID/task/*/status). Beside each player's figures, the sound server's own
// over the same stretch, while it serves that player alone. Then, once per run, how
// soon a change of the volume is heard: the program plays to a sound server of its
// own (PulseAudio with a null sink, its output recorded), an item started at a low
// volume; the user raises the volume above it with a click on the volume bar, then
// mutes; each delay is the time from the change to the recorded output's reaching
// the new level (the raise) or silence (the mute).
// Usage: playback_bench [--runs N] [--seconds S] [--no-mirror] [--no-video-surface] [--threads]
//                       [--null-output]
// (--threads: the program's wake-ups and processor time by thread name as well)
// Run it on a display (xvfb-run) to count the drawing; without one it draws
// offscreen. Exit status 1 when a goal is not met.
#include "BenchSupport.h"
#include "SoundPeer.h"
#include "core/Module_Geral.h"
#include "platform/forms/DisplaySetup.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/player/MediaPlayer.h"
#include "platform/system/ProgramFolder.h"
#include "playback/PlaybackRules.h"
#include "playback/PlaybackSurfaces.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Seconds of playback left out at the start (opening, start-up) and at the end.
constexpr double Lead = 3.0;
constexpr double Tail = 2.0;

// A compact player or pop-up: a small window whose labels and knobs the
// transport writes, as theirs will be.
class BenchSurface : public PlaybackSurface {
public:
  BenchSurface(Kind kind, bool mirror) : PlaybackSurface(kind) {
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
  // The video window shows no times; the others do while shown.
  QWidget *surfaceWindow() override {
    return surfaceKind() == Kind::VideoWindow ? nullptr : &window_;
  }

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

// Processor seconds and context switches of a process at one moment.
struct Sample {
  double cpu = 0;
  qint64 switches = 0;
  double at = 0; // seconds on a monotonic clock
};

double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Processor time of the whole process, its ended threads included: the scheduler's
// count in nanoseconds (the clock ticks of /proc/PID/stat are 10 ms apart, as
// large as the differences measured).
double processCpu(pid_t pid) {
  clockid_t clock{};
  timespec ts{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) {
    return -1;
  }
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Voluntary and involuntary context switches summed over the live threads.
qint64 contextSwitches(pid_t pid) {
  qint64 sum = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks.filePath(task + QStringLiteral("/status")));
    if (!f.open(QIODevice::ReadOnly)) {
      continue;
    }
    for (const QByteArray &l : f.readAll().split('\n')) {
      if (l.startsWith("voluntary_ctxt_switches:") || l.startsWith("nonvoluntary_ctxt_switches:")) {
        sum += l.mid(l.indexOf(':') + 1).trimmed().toLongLong();
      }
    }
  }
  return sum;
}

Sample sample(pid_t pid) {
  return {processCpu(pid), contextSwitches(pid), now()};
}

// Context switches and processor seconds of the live threads, summed by thread name.
struct ThreadUse {
  qint64 switches = 0;
  double cpu = 0;
};
QMap<QString, ThreadUse> threadUse(pid_t pid) {
  QMap<QString, ThreadUse> use;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    QFile status(tasks.filePath(task + QStringLiteral("/status")));
    // The thread's time on a processor in nanoseconds, first of three figures.
    QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
    if (!comm.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly) ||
        !schedstat.open(QIODevice::ReadOnly)) {
      continue;
    }
    ThreadUse &u = use[QString::fromUtf8(comm.readAll().trimmed())];
    for (const QByteArray &l : status.readAll().split('\n')) {
      if (l.startsWith("voluntary_ctxt_switches:") || l.startsWith("nonvoluntary_ctxt_switches:")) {
        u.switches += l.mid(l.indexOf(':') + 1).trimmed().toLongLong();
      }
    }
    u.cpu += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
  }
  return use;
}

// Where the program's wake-ups and processor time went, by thread name.
void printThreadUse(const QMap<QString, ThreadUse> &a, const QMap<QString, ThreadUse> &b,
                    double span) {
  for (auto it = b.begin(); it != b.end(); ++it) {
    const ThreadUse before = a.value(it.key());
    const double wakes = double(it->switches - before.switches) / span;
    const double cpu = it->cpu - before.cpu;
    if (wakes >= 0.5 || cpu > 0) {
      std::printf("    thread %-16s %6.1f wake-ups/s, %.3f s\n", qPrintable(it.key()), wakes, cpu);
    }
  }
}

struct Figures {
  double cpu = -1;   // processor seconds over the stretch measured
  double wakes = -1; // context switches per second over it
  double span = 0;   // seconds measured
  // The sound server's, over the same stretch (-1: no server of ours)
  double serverCpu = -1;
  double serverWakes = -1;
};

Figures between(const Sample &a, const Sample &b) {
  Figures f;
  f.span = b.at - a.at;
  if (a.cpu < 0 || b.cpu < 0 || f.span <= 0) {
    return f;
  }
  f.cpu = b.cpu - a.cpu;
  f.wakes = double(b.switches - a.switches) / f.span;
  return f;
}

// The sound server the players play to; 0 with no output.
pid_t soundServer = 0;

// A player's figures, and the sound server's between the same two moments.
struct Moment {
  Sample player, server;
};

Moment moment(pid_t pid) {
  Moment m{sample(pid), {}};
  if (soundServer > 0) {
    m.server = sample(soundServer);
  }
  return m;
}

Figures between(const Moment &a, const Moment &b) {
  Figures f = between(a.player, b.player);
  if (soundServer > 0) {
    const Figures s = between(a.server, b.server);
    f.serverCpu = s.cpu;
    f.serverWakes = s.wakes;
  }
  return f;
}

// Runs the event loop for the given seconds.
void runFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

// The file as the music grid's one row, the playing row of the playing grid.
void loadTrack(Form_Principal &w, const QString &file) {
  FlexGrid *g = w.Grelha_Musica;
  g->setCols(10);
  g->setRows(2);
  g->setTextMatrix(1, 0, file);
  g->setTextMatrix(1, 1, QStringLiteral("Bench tone"));
  w.Grelha_Reproduzida = g;
  g->setRow(1);
  w.Faixa_em_Reproducao = file;
}

// The program playing the file to its end, its main window on show or hidden.
Figures programRun(const QString &file, double seconds, bool mirror, bool hidden, bool perThread) {
  auto w = std::make_unique<Form_Principal>();
  BenchSurface compact(PlaybackSurface::Kind::CompactPlayer, false);
  BenchSurface popUp(PlaybackSurface::Kind::PopUp, false);
  BenchSurface video(PlaybackSurface::Kind::VideoWindow, mirror);
  PlaybackSurfaces::add(&compact);
  PlaybackSurfaces::add(&popUp);
  PlaybackSurfaces::add(&video);
  w->Show();
  w->Desenhar_Formulario();
  if (hidden) {
    w->Hide(); // as in the notification area with the pop-up gone
  }
  loadTrack(*w, file);
  QCoreApplication::processEvents();

  const pid_t self = getpid();
  w->Tocar_Media();
  runFor(Lead);
  const Moment a = moment(self);
  const QMap<QString, ThreadUse> threadsBefore = threadUse(self);
  runFor(seconds - Lead - Tail);
  const Moment b = moment(self);
  if (perThread) {
    std::printf("  the program, %s, by thread:\n", hidden ? "in the tray" : "window shown");
    printThreadUse(threadsBefore, threadUse(self), b.player.at - a.player.at);
  }
  // The end of the track stops the transport (one row, no repeat).
  QEventLoop loop;
  QObject::connect(w->Wmp, &MediaPlayer::PlayStateChange, &loop, [&](int) {
    if (w->Faixa_em_Reproducao.isEmpty()) {
      loop.quit();
    }
  });
  QTimer::singleShot(int(Tail * 1000) + 20000, &loop, &QEventLoop::quit);
  if (!w->Faixa_em_Reproducao.isEmpty()) {
    loop.exec();
  }
  const bool ended = w->Faixa_em_Reproducao.isEmpty();
  w->Parar_o_Player();
  Figures f = between(a, b);
  if (!ended) {
    std::fprintf(stderr, "the program did not reach the end of the track\n");
    f.cpu = f.wakes = -1;
  }
  return f;
}

// Seconds from the user's change of the volume to the change in what the sound
// server played; -1 when it could not be measured.
struct Heard {
  double raise = -1; // from volume 30, the item's start, to 100
  double mute = -1;
};

// A click on the main volume bar at a place.
void clickVolumeBar(Form_Principal &w, int x) {
  w.Picture_Slide_Som_MouseDown(1, 0, float(x), 3);
}

Heard heardDelays(const QString &file) {
  Heard heard;
  SoundPeer sound;
  if (!sound.failure().isEmpty()) {
    std::fprintf(stderr, "no sound server to listen to: %s\n", qPrintable(sound.failure()));
    return heard;
  }
  const MediaPlayer::OutputMode mode = MediaPlayer::outputMode();
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Normal);
  {
    auto w = std::make_unique<Form_Principal>();
    w->Show();
    clickVolumeBar(*w, 30);
    loadTrack(*w, file);
    w->Tocar_Media();
    runFor(Lead);
    const int soft = sound.peakBefore(sound.heardSamples(), 0.3);
    const qint64 raisedAt = sound.heardSamples();
    clickVolumeBar(*w, 100);
    runFor(1.5);
    const int loud = sound.peakBefore(sound.heardSamples(), 0.3);
    if (loud > 1000 && soft < loud / 2) {
      heard.raise = sound.secondsUntilLouderThan(raisedAt, loud * 3 / 4);
    }
    const qint64 mutedAt = sound.heardSamples();
    w->Botao_Mudo_Click();
    runFor(1.5);
    if (sound.peakBefore(mutedAt, 0.3) > 1000) {
      heard.mute = sound.secondsUntilQuieterThan(mutedAt, 30);
    }
    w->Botao_Mudo_Click();
    w->Parar_o_Player();
  }
  MediaPlayer::setOutputMode(mode);
  return heard;
}

// A program run to its end in an environment of its own, measured by the clock.
Figures childRun(const std::vector<QByteArray> &args, const std::vector<QByteArray> &env,
                 double seconds) {
  std::vector<char *> argv, envp;
  for (const QByteArray &a : args) {
    argv.push_back(const_cast<char *>(a.constData()));
  }
  argv.push_back(nullptr);
  for (const QByteArray &e : env) {
    envp.push_back(const_cast<char *>(e.constData()));
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    return {};
  }
  QThread::usleep(unsigned(Lead * 1e6));
  const Moment a = moment(pid);
  QThread::usleep(unsigned((seconds - Lead - Tail) * 1e6));
  const Moment b = moment(pid);
  // To its end, with some time to spare; one that hangs is let go.
  int status = 0;
  const double until = now() + Tail + 20;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      std::fprintf(stderr, "%s did not end by itself\n", argv[0]);
      return {};
    }
    QThread::msleep(50);
  }
  return between(a, b);
}

// The environment of the benchmark less what would reach a session or a display.
std::vector<QByteArray> baseEnvironment(const QString &home) {
  static const char *const dropped[] = {"HOME=",
                                        "DISPLAY=",
                                        "WAYLAND_DISPLAY=",
                                        "DBUS_SESSION_BUS_ADDRESS=",
                                        "XDG_CONFIG_HOME=",
                                        "XDG_CACHE_HOME=",
                                        "XDG_DATA_HOME="};
  std::vector<QByteArray> env;
  for (char **e = environ; *e; ++e) {
    const QByteArray v(*e);
    if (std::none_of(std::begin(dropped), std::end(dropped),
                     [&](const char *d) { return v.startsWith(d); })) {
      env.push_back(v);
    }
  }
  env.push_back("HOME=" + home.toUtf8());
  env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + home.toUtf8() + "/no-bus");
  return env;
}

// Where audacious keeps an output plugin; empty when it is not installed.
QString audaciousOutputPlugin(const QString &name) {
  for (const QString &lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs)) {
    const QString path = QStringLiteral("/usr/lib/%1/audacious/Output/%2").arg(lib, name);
    if (QFileInfo::exists(path)) {
      return path;
    }
  }
  return {};
}

// audacious headless with the output chosen (its plugin registry names it
// enabled; the rest it registers itself), quitting at the end of the file.
Figures audaciousRun(const QString &file, double seconds, const QString &plugin, bool sdl) {
  QTemporaryDir home;
  QDir(home.path()).mkpath(QStringLiteral(".config/audacious"));
  QFile registry(home.filePath(QStringLiteral(".config/audacious/plugin-registry")));
  if (!registry.open(QIODevice::WriteOnly)) {
    return {};
  }
  registry.write("format 11\noutput " + plugin.toUtf8() + "\nstamp 0\nenabled 1\n");
  registry.close();
  std::vector<QByteArray> env = baseEnvironment(home.path());
  if (sdl) {
    env.push_back("SDL_AUDIODRIVER=dummy");
  }
  return childRun({"audacious", "-H", "-q", file.toUtf8()}, env, seconds);
}

Figures mpvRun(const QString &file, double seconds, const char *output) {
  QTemporaryDir home;
  return childRun({"mpv", "--no-config", "--no-video", output, "--really-quiet", file.toUtf8()},
                  baseEnvironment(home.path()), seconds);
}

struct Series {
  const char *name;
  std::vector<double> cpu, wakes, serverCpu, serverWakes;
  void add(const Figures &f) {
    cpu.push_back(f.cpu);
    wakes.push_back(f.wakes);
    serverCpu.push_back(f.serverCpu);
    serverWakes.push_back(f.serverWakes);
  }
};

// The program's processor time over audacious's, one ratio per pair of runs; a pair
// with a run that could not be measured gives none.
struct PairedRatios {
  std::vector<double> ratios;
  std::vector<double> withServer; // each player's and the sound server's time for it
  double last = -1;               // the latest pair's, -1 when it gave none
  void add(const Figures &ours, const Figures &peer) {
    last = ours.cpu > 0 && peer.cpu > 0 ? ours.cpu / peer.cpu : -1;
    if (last > 0) {
      ratios.push_back(last);
      if (ours.serverCpu >= 0 && peer.serverCpu >= 0) {
        withServer.push_back((ours.cpu + ours.serverCpu) / (peer.cpu + peer.serverCpu));
      }
    }
  }
};

// The median, lowest and highest of a list, as "m (low to high)".
QString spread(const std::vector<double> &v, const char *format) {
  if (v.empty()) {
    return QStringLiteral("-");
  }
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  const QString f = QString::fromLatin1(format);
  return QString::asprintf(qPrintable(f + " (" + f + " to " + f + ")"), median(v), *low, *high);
}

} // namespace

int main(int argc, char **argv) {
  // The display as the program sets it up.
  DisplaySetup::beforeApplication();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  int runs = 3;
  double seconds = 60;
  bool mirror = true;
  bool headless = false;
  bool threads = false;
  bool nullOutput = false;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, atoi(argv[++i]));
    } else if (qstrcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::max(Lead + Tail + 5, atof(argv[++i]));
    } else if (qstrcmp(argv[i], "--no-mirror") == 0) {
      mirror = false;
    } else if (qstrcmp(argv[i], "--no-video-surface") == 0) {
      headless = true;
    } else if (qstrcmp(argv[i], "--threads") == 0) {
      threads = true;
    } else if (qstrcmp(argv[i], "--null-output") == 0) {
      nullOutput = true;
    }
  }
  // No audio device of the machine for anyone: the sound server of the
  // benchmark's own, unrecorded (a recording reads the sink every 10 ms, and the
  // players with it), or no output. The window draws on whatever display there
  // is, and the player's video surface needs a real one.
  std::unique_ptr<SoundPeer> server;
  if (!nullOutput) {
    server = std::make_unique<SoundPeer>(SoundPeer::Recording::Off);
    if (!server->failure().isEmpty()) {
      std::fprintf(stderr, "no sound server: %s\n", qPrintable(server->failure()));
      return 1;
    }
    soundServer = pid_t(server->serverPid());
  }
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  MediaPlayer::setOutputMode(offscreen || headless ? MediaPlayer::OutputMode::Headless
                             : nullOutput          ? MediaPlayer::OutputMode::NoAudio
                                                   : MediaPlayer::OutputMode::Normal);
  if (offscreen || headless) {
    // Headless has no audio output either: the player's sound goes nowhere.
    nullOutput = true;
  }
  const QString plugin = audaciousOutputPlugin(nullOutput ? "sdlout.so" : "pulse_audio.so");
  if (plugin.isEmpty()) {
    std::fprintf(stderr, "audacious and its %s output are not installed\n",
                 nullOutput ? "SDL" : "PulseAudio");
    return 1;
  }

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

  Series shown{"program, window shown"}, tray{"program, in the tray"};
  Series audacious{nullOutput ? "audacious -H (SDL, dummy driver)" : "audacious -H (PulseAudio)"};
  Series mpv{nullOutput ? "mpv --no-video --ao=null" : "mpv --no-video --ao=pulse"};
  const char *mpvOutput = nullOutput ? "--ao=null" : "--ao=pulse";
  PairedRatios shownRatios, trayRatios;
  std::vector<double> raiseDelays, muteDelays;
  const auto figures = [](const Series &s, const Figures &f) {
    QString line = QString::asprintf("%s %.3f s %.0f/s", s.name, f.cpu, f.wakes);
    if (f.serverCpu >= 0) {
      line += QString::asprintf(" (sound server %.3f s %.0f/s)", f.serverCpu, f.serverWakes);
    }
    return line;
  };
  for (int i = 0; i < runs; ++i) {
    // A run of the program and one of audacious back to back, the program first in
    // every other round.
    const bool oursFirst = i % 2 == 0;
    // The pair's figures and ratio as the run's line shows them.
    const auto pair = [&](Series &ours, bool hidden, PairedRatios &paired) {
      Figures o, p;
      if (oursFirst) {
        o = programRun(mp3, seconds, mirror, hidden, threads);
        p = audaciousRun(mp3, seconds, plugin, nullOutput);
      } else {
        p = audaciousRun(mp3, seconds, plugin, nullOutput);
        o = programRun(mp3, seconds, mirror, hidden, threads);
      }
      ours.add(o);
      audacious.add(p);
      paired.add(o, p);
      return QStringLiteral("%1, %2, ratio %3")
          .arg(figures(ours, o), figures(audacious, p))
          .arg(paired.last, 0, 'f', 2);
    };
    const QString shownPair = pair(shown, false, shownRatios);
    const QString trayPair = pair(tray, true, trayRatios);
    const Figures m = mpvRun(mp3, seconds, mpvOutput);
    mpv.add(m);
    const Heard heard = heardDelays(mp3);
    raiseDelays.push_back(heard.raise);
    muteDelays.push_back(heard.mute);
    std::printf("run %d (%s first):  %s;  %s;  %s;  a raise heard after %.3f s, the mute after "
                "%.3f s\n",
                i + 1, oursFirst ? "the program" : "audacious", qPrintable(shownPair),
                qPrintable(trayPair), qPrintable(figures(mpv, m)), heard.raise, heard.mute);
    std::fflush(stdout);
  }
  const double span = seconds - Lead - Tail;
  // The processors it may run on (taskset narrows them), not those the machine has.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  std::printf("platform %s, %s mirror player, %d processors, %s\n",
              qPrintable(QGuiApplication::platformName()), mirror ? "with" : "without", usable,
              nullOutput ? "no sound output" : "sound to a server of its own");
  std::printf("a %.0f s MP3, measured over %.0f s of its playback (medians of %d runs, "
              "audacious's of %d):\n",
              seconds, span, runs, int(audacious.cpu.size()));
  for (const Series *s : {&shown, &tray, &audacious, &mpv}) {
    std::printf("  %-36s processor %s s, wake-ups %s per second\n", s->name,
                qPrintable(spread(s->cpu, "%.3f")), qPrintable(spread(s->wakes, "%.0f")));
    if (!nullOutput) {
      std::printf("  %-36s the sound server's: processor %s s, wake-ups %s per second\n", "",
                  qPrintable(spread(s->serverCpu, "%.3f")),
                  qPrintable(spread(s->serverWakes, "%.0f")));
    }
  }
  bool met = true;
  struct Goal {
    const Series *series;
    const PairedRatios *paired;
    double ratio; // of audacious's processor time, at most
  };
  for (const Goal &g : {Goal{&shown, &shownRatios, 1.6}, Goal{&tray, &trayRatios, 1.3}}) {
    const Series *s = g.series;
    const std::vector<double> &ratios = g.paired->ratios;
    // The median of the pairs' ratios, not a ratio of medians taken at other moments.
    const double cpuRatio = ratios.empty() ? 0.0 : median(ratios);
    const double lowest = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    const double highest = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
    const double wakes = median(s->wakes);
    const double mpvRatio = median(mpv.cpu) > 0 ? median(s->cpu) / median(mpv.cpu) : 0.0;
    const bool ok = cpuRatio > 0 && cpuRatio <= g.ratio && wakes >= 0 && wakes <= 100;
    met = met && ok;
    std::printf("%s: processor %.2f x audacious (median of %d pairs, %.2f to %.2f; goal at most "
                "%.1f), %.2f x mpv; wake-ups %.0f per second, %.1f x audacious (goal at most 100 "
                "per second): %s\n",
                s->name, cpuRatio, int(ratios.size()), lowest, highest, g.ratio, mpvRatio, wakes,
                median(audacious.wakes) > 0 ? wakes / median(audacious.wakes) : 0.0,
                ok ? "met" : "NOT met");
    if (!g.paired->withServer.empty()) {
      std::printf("  with the sound server's time for each: %s x audacious's\n",
                  qPrintable(spread(g.paired->withServer, "%.2f")));
    }
  }
  for (const auto &[name, delays] :
       {std::pair{"a raise", &raiseDelays}, std::pair{"the mute", &muteDelays}}) {
    const auto [fewest, most] = std::minmax_element(delays->begin(), delays->end());
    const bool heard = *fewest >= 0 && *most <= 0.1;
    met = met && heard;
    std::printf("%s heard after %s s (goal at most 0.1 s): %s\n", name,
                qPrintable(spread(*delays, "%.3f")), heard ? "met" : "NOT met");
  }
  return met ? 0 : 1;
}
