/*
 * Starts a private PulseAudio server on a Unix socket in a temporary folder, can record its null
 * sink into heard.raw, and measures that recording. The constructor works in a fixed order:
 * server, socket, recorder, first recorded bytes, and last the process's own PULSE_SERVER. An
 * early return on an error leaves its reason in failure_, which the destructor reads to know
 * whether PULSE_SERVER has to be put back. The measuring methods read the raw file afresh on each
 * call and count in 16-bit mono samples. The stream methods run pactl in the server's environment,
 * and streams() parses its text.
 */
#include "SoundPeer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

QString socketPath(const QTemporaryDir &dir) {
  return dir.filePath("native");
}

// The condition is tested before the clock, so one that already holds returns true at once, even
// with 0 ms.
bool waitFor(const std::function<bool()> &ready, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > ms) {
      return false;
    }
    QThread::msleep(20);
  }
  return true;
}

} // namespace

SoundPeer::SoundPeer(Recording recording) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
      QStandardPaths::findExecutable("parec").isEmpty()) {
    failure_ = "pulseaudio and parec are not installed";
    return;
  }
  // Its own home and runtime folder: nothing of a user's session is touched.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir_.path());
  env.insert("XDG_CONFIG_HOME", dir_.path());
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.insert("PULSE_RUNTIME_PATH", dir_.path());
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  env.remove("DISPLAY");
  const QString server = "unix:" + socketPath(dir_);
  env.insert("PULSE_SERVER", server);
  server_.setProcessEnvironment(env);
  // Kept for the later pactl runs, which need the same server and home.
  env_ = env;
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.setStandardOutputFile(dir_.filePath("server.log"));
  // With -n no default script is run, so the server has just the modules named here. Staying
  // undaemonized keeps it the direct child of server_, which serverPid() and the destructor's
  // terminate() rely on.
  server_.start("pulseaudio",
                {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath(dir_),
                 "--load=module-null-sink sink_name=heard rate=44100 channels=1",
                 "--load=module-stream-restore"});
  // A started process does not listen yet; the socket file shows that clients can connect.
  if (!server_.waitForStarted(10000) ||
      !waitFor([&] { return QFileInfo::exists(socketPath(dir_)); }, 10000)) {
    failure_ = "pulseaudio did not start";
    return;
  }
  // The flag tells an unset variable from one set to nothing, so that the destructor can unset the
  // one and restore the other.
  hadServer_ = qEnvironmentVariableIsSet("PULSE_SERVER");
  oldServer_ = qgetenv("PULSE_SERVER");
  if (recording == Recording::Off) {
    qputenv("PULSE_SERVER", server.toUtf8());
    return;
  }
  // What the sink plays, in small fragments so that the file keeps up with it.
  recorder_.setProcessEnvironment(env);
  recorder_.start("parec", {"-d", "heard.monitor", "--raw", "--format=s16le", "--rate=44100",
                            "--channels=1", "--latency-msec=10", dir_.filePath("heard.raw")});
  // Waiting for the first bytes makes sure that the capture runs before a player starts; otherwise
  // the beginning of a sound could be missing.
  if (!recorder_.waitForStarted(10000) ||
      !waitFor([&] { return QFileInfo(dir_.filePath("heard.raw")).size() > 0; }, 10000)) {
    failure_ = "parec did not record";
    return;
  }
  qputenv("PULSE_SERVER", server.toUtf8());
}

SoundPeer::~SoundPeer() {
  // After a failure PULSE_SERVER was never changed, and oldServer_ may not have been read, so
  // restoring could wipe the caller's value.
  if (failure_.isEmpty()) {
    if (hadServer_) {
      qputenv("PULSE_SERVER", oldServer_);
    } else {
      qunsetenv("PULSE_SERVER");
    }
  }
  // The recorder goes first, while the server it reads from still runs.
  for (QProcess *p : {&recorder_, &server_}) {
    if (p->state() != QProcess::NotRunning) {
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }
}

qint64 SoundPeer::heardSamples() const {
  // Two bytes make a sample: 88200 bytes are 44100 samples, one second. A half-written sample is
  // dropped by the division.
  return QFileInfo(dir_.filePath("heard.raw")).size() / 2;
}

QByteArray SoundPeer::recording() const {
  QFile f(dir_.filePath("heard.raw"));
  // An unreadable file counts as an empty recording: the searches then give -1 and the peak is 0.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double SoundPeer::secondsUntilQuieterThan(qint64 from, int level) const {
  const QByteArray data = recording();
  const qint64 count = data.size() / 2;
  const auto sample = [&](qint64 i) {
    qint16 v;
    std::memcpy(&v, data.constData() + 2 * i, 2);
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    return std::abs(int(v));
  };
  // 44100 / 50 = 882 samples, 20 ms. The window moves by 882 / 4 = 220 samples, about 5 ms, which
  // is the precision of the result. A rest shorter than a window is not judged.
  const qint64 window = Rate / 50;
  for (qint64 start = std::max<qint64>(from, 0); start + window <= count; start += window / 4) {
    bool quiet = true;
    for (qint64 i = start; i < start + window && quiet; ++i) {
      quiet = sample(i) < level;
    }
    if (quiet) {
      return double(start - from) / Rate;
    }
  }
  return -1;
}

double SoundPeer::secondsUntilLouderThan(qint64 from, int level) const {
  const QByteArray data = recording();
  const qint64 count = data.size() / 2;
  for (qint64 i = std::max<qint64>(from, 0); i < count; ++i) {
    qint16 v;
    std::memcpy(&v, data.constData() + 2 * i, 2);
    if (std::abs(int(v)) >= level) {
      return double(i - from) / Rate;
    }
  }
  return -1;
}

int SoundPeer::peakBefore(qint64 before, double seconds) const {
  const QByteArray data = recording();
  // A `before` past the end is cut to it, and the span is counted back from there. With 44100 and
  // 0.5 s the samples 22050 to 44099 are looked at.
  const qint64 end = std::min<qint64>(before, data.size() / 2);
  int peak = 0;
  for (qint64 i = std::max<qint64>(0, end - qint64(seconds * Rate)); i < end; ++i) {
    qint16 v;
    std::memcpy(&v, data.constData() + 2 * i, 2);
    peak = std::max(peak, std::abs(int(v)));
  }
  return peak;
}

QByteArray SoundPeer::pactl(const QStringList &args, bool *ok) const {
  QProcess p;
  QProcessEnvironment env = env_;
  env.insert("LC_ALL", "C"); // the lines read below are in English
  p.setProcessEnvironment(env);
  p.start("pactl", args);
  // The exit status and code mean something only once the process has finished, so the wait comes
  // first.
  const bool done =
      p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok) {
    *ok = done;
  }
  return p.readAllStandardOutput();
}

QList<SoundPeer::Stream> SoundPeer::streams() const {
  QList<Stream> list;
  for (const QByteArray &line : pactl({"list", "sink-inputs"}).split('\n')) {
    const QByteArray l = line.trimmed();
    if (l.startsWith("Sink Input #")) {
      list.append(Stream{});
      // "Sink Input #" has 12 characters, so the rest is the number. The lines that follow fill
      // this last entry until the next header.
      list.back().index = l.mid(12).toInt();
    } else if (!list.isEmpty() && l.startsWith("Mute:")) {
      list.back().mute = l.endsWith("yes");
    } else if (!list.isEmpty() && l.startsWith("Volume:")) {
      // "Volume: front-left: 26214 /  40% / -23.88 dB,   front-right: ..."
      int sum = 0, count = 0;
      // Cut at the slashes, each channel's percentage stands as a piece of its own.
      for (const QByteArray &part : l.split('/')) {
        const QByteArray p = part.trimmed();
        if (p.endsWith('%')) {
          sum += p.chopped(1).toInt();
          ++count;
        }
      }
      // Rounded to the nearest: 40 and 41 give (81 + 1) / 2 = 41.
      list.back().volume = count ? (sum + count / 2) / count : -1;
    }
  }
  return list;
}

bool SoundPeer::setStreamVolume(int index, int percent) const {
  bool ok = false;
  pactl({"set-sink-input-volume", QString::number(index), QString::number(percent) + "%"}, &ok);
  return ok;
}

bool SoundPeer::setStreamMute(int index, bool mute) const {
  bool ok = false;
  pactl({"set-sink-input-mute", QString::number(index), mute ? "1" : "0"}, &ok);
  return ok;
}
