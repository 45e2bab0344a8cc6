// Time from setting URL to playing, and CPU seconds for 30 s of playback, for
// the player and for the mpv command line on the same files in the same run,
// both without audio device, video output, scripts or the user's configuration.
// Usage: player_bench [--runs N] [--seconds S]
#include "BenchSupport.h"
#include "platform/player/MediaPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Generates an MP3 and an AVI with ffmpeg, then measures the player and mpv on each and prints
// both values with their ratio. Start times come from alternating runs against one long-lived
// player object and one idle mpv process, and the median and the minimum are reported. CPU time is
// measured afterwards, once per file, with a newly built player. Waiting on the player runs a Qt
// event loop, since its state changes arrive as signals, while mpv is read through a blocking
// local socket.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > timeoutMs) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(500);
  }
  return true;
}

// Blocks until ffmpeg ends. False covers a program that could not be started, a run over 120 s and
// a non-zero exit code.
bool ffmpeg(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + args);
  return p.waitForFinished(120000) && p.exitCode() == 0;
}

// Milliseconds from setting URL to the playing state.
double playerStartOnce(MediaPlayer &player, const QString &file) {
  // The previous item is let go first, outside the timing, as for mpv below.
  player.setURL(QString());
  // The condition never holds, so this simply processes events for about 100 ms and the cleared
  // URL can take effect before the clock starts.
  waitUntil([] { return false; }, 100);
  QEventLoop loop;
  QElapsedTimer t;
  double ms = -1;
  const auto c = QObject::connect(&player, &MediaPlayer::PlayStateChange, &loop, [&](int s) {
    if (s == PlayState::Playing) {
      ms = double(t.nsecsElapsed()) / 1e6;
      loop.quit();
    }
  });
  // Bounds the wait: if Playing is not reported within 20 s the loop ends and ms is still -1,
  // which the caller receives.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  t.start();
  player.setURL(file);
  // The signal may already have fired inside setURL. A quit() before exec() has no effect, so
  // entering the loop then would wait for the timeout.
  if (ms < 0) {
    loop.exec();
  }
  QObject::disconnect(c);
  return ms;
}

// CPU seconds of this process from setting URL to `seconds` into the media,
// read by a 100 ms timer as the program's position display does.
double playerCpu(const QString &file, double seconds) {
  // Built before the first getrusage, so the cost of construction stays out of the result.
  MediaPlayer player;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  player.setURL(file);
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(100);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (player.controls()->currentPosition() >= seconds) {
      loop.quit();
    }
  });
  // Upper limit if the position never gets there: for 30 s of media, 30000 + 20000 = 50000 ms.
  QTimer::singleShot(int(seconds * 1000) + 20000, &loop, &QEventLoop::quit);
  tick.start();
  loop.exec();
  // RUSAGE_SELF sums all threads of the process, so work done on background threads is counted
  // too.
  getrusage(RUSAGE_SELF, &after);
  return cpuSeconds(after) - cpuSeconds(before);
}

// An idle mpv driven through its JSON socket: loadfile to file-loaded.
class MpvIpc {
public:
  explicit MpvIpc(const QString &socketPath) {
    mpv_.start(QStringLiteral("mpv"),
               {"--no-config", "--load-scripts=no", "--osc=no", "--idle=yes", "--ao=null",
                "--vo=null", "--ytdl=no", "--really-quiet", "--input-ipc-server=" + socketPath});
    if (!mpv_.waitForStarted(10000)) {
      return;
    }
    // mpv creates its socket some time after the process starts, so connecting is retried up to
    // 200 times, 25 ms apart, or about 5 s. Each try uses a new socket.
    for (int i = 0; i < 200 && fd_ < 0; ++i) {
      fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      qstrncpy(a.sun_path, socketPath.toUtf8().constData(), sizeof a.sun_path);
      if (::connect(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd_);
        fd_ = -1;
        QThread::msleep(25);
      }
    }
  }
  ~MpvIpc() {
    if (fd_ >= 0) {
      send("{\"command\":[\"quit\"]}\n");
      ::close(fd_);
    }
    mpv_.waitForFinished(10000);
  }
  // Returns -1 when the socket never connected or a read ends or fails.
  double startOnce(const QString &file) {
    if (fd_ < 0) {
      return -1;
    }
    send("{\"command\":[\"stop\"]}\n");
    QThread::msleep(100);
    char drain[4096];
    // Discards replies and events still queued from the previous file; an old file-loaded among
    // them would end the next timing at once.
    while (::recv(fd_, drain, sizeof drain, MSG_DONTWAIT) > 0) {
    }
    QElapsedTimer t;
    t.start();
    send("{\"command\":[\"loadfile\",\"" + file.toUtf8() + "\"]}\n");
    QByteArray seen;
    while (!seen.contains("\"file-loaded\"") && t.elapsed() < 20000) {
      char buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        return -1;
      }
      // Reads are accumulated because a stream socket can split the event name across two of them.
      seen.append(buf, n);
    }
    return double(t.nsecsElapsed()) / 1e6;
  }

private:
  void send(const QByteArray &line) { (void)!::write(fd_, line.constData(), size_t(line.size())); }
  QProcess mpv_;
  // Stays -1 unless a connection succeeded; startOnce and the destructor test it before using the
  // socket.
  int fd_ = -1;
};

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Has to follow QApplication, which adopts the environment's locale; the C locale keeps the
  // decimal point for atof and printf.
  std::setlocale(LC_NUMERIC, "C");
  int runs = 15;
  double seconds = 30;
  // Stopping one short of argc guarantees that argv[i + 1] exists; a flag given last without a
  // value is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (qstrcmp(argv[i], "--runs") == 0) {
      runs = std::max(1, atoi(argv[i + 1]));
    } else if (qstrcmp(argv[i], "--seconds") == 0) {
      seconds = std::max(1.0, atof(argv[i + 1]));
    }
  }
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);

  QTemporaryDir dir;
  // Five seconds more than is measured, so playback does not reach the end first: 30 gives 35.
  const QString length = QString::number(seconds + 5);
  const QString mp3 = dir.filePath(QStringLiteral("tone.mp3"));
  const QString video = dir.filePath(QStringLiteral("clip.avi"));
  if (!ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=" + length, "-ac", "2", "-b:a",
               "192k", mp3}) ||
      !ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=" + length, "-f",
               "lavfi", "-i", "sine=frequency=440:duration=" + length, "-c:v", "mpeg4", "-q:v", "4",
               "-c:a", "mp3", video})) {
    std::fprintf(stderr, "ffmpeg could not make the media\n");
    return 1;
  }

  std::printf("%-10s %-26s %10s %10s %7s\n", "file", "measure", "player", "mpv", "ratio");
  for (const QString &file : {mp3, video}) {
    const QString name = QFileInfo(file).fileName();
    // Taken in turns, so that a busy machine weighs on both alike.
    std::vector<double> ourRuns, theirRuns;
    {
      // The inner scope ends both before the CPU measurement, where a living player would add to
      // this process's usage. It also frees the socket name for the next file.
      MediaPlayer player;
      MpvIpc mpv(dir.filePath(QStringLiteral("mpv.sock")));
      for (int i = 0; i < runs; ++i) {
        ourRuns.push_back(playerStartOnce(player, file));
        theirRuns.push_back(mpv.startOnce(file));
      }
    }
    const double ours = median(ourRuns);
    const double theirs = median(theirRuns);
    // Below 1 the player is faster: 40 ms against 50 ms prints 0.80. A ratio of 0.00 means mpv
    // gave no positive time to divide by.
    std::printf("%-10s %-26s %10.2f %10.2f %7.2f\n", qPrintable(name),
                "URL to playing (ms, median)", ours, theirs, theirs > 0 ? ours / theirs : 0.0);
    const double ourBest = *std::min_element(ourRuns.begin(), ourRuns.end());
    const double theirBest = *std::min_element(theirRuns.begin(), theirRuns.end());
    std::printf("%-10s %-26s %10.2f %10.2f %7.2f\n", qPrintable(name), "URL to playing (ms, best)",
                ourBest, theirBest, theirBest > 0 ? ourBest / theirBest : 0.0);
    std::fflush(stdout);
    const double ourCpu = playerCpu(file, seconds);
    const double theirCpu = mpvCpu(file, seconds);
    std::printf("%-10s %-26s %10.3f %10.3f %7.2f\n", qPrintable(name),
                qPrintable(QStringLiteral("CPU for %1 s (s)").arg(seconds)), ourCpu, theirCpu,
                theirCpu > 0 ? ourCpu / theirCpu : 0.0);
    std::fflush(stdout);
  }
  return 0;
}
