#include "PlayerTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace playertest {

bool waitUntil(const std::function<bool()> &ready, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > timeoutMs) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

namespace {

bool ffmpeg(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral("ffmpeg"),
          QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                      QStringLiteral("error"), QStringLiteral("-y")} +
              args);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

const TestMedia &testMedia() {
  static QTemporaryDir dir;
  static TestMedia media;
  static bool made = false;
  if (made) {
    return media;
  }
  made = true;
  media.folder = dir.path();
  media.mp3 = dir.filePath(QStringLiteral("tone.mp3"));
  media.wav = dir.filePath(QStringLiteral("tone.wav"));
  media.video = dir.filePath(QStringLiteral("clip.avi"));
  media.stream = dir.filePath(QStringLiteral("stream.mp3"));
  const bool ok =
      ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-ac", "2", "-b:a", "128k",
              media.mp3}) &&
      ffmpeg({"-f", "lavfi", "-i", "sine=frequency=660:duration=3", "-ac", "1", media.wav}) &&
      ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-c:v", "mpeg4",
              "-q:v", "5", media.video}) &&
      ffmpeg({"-f", "lavfi", "-i", "sine=frequency=330:duration=6", "-ac", "2", "-b:a", "128k",
              "-id3v2_version", "0", "-write_xing", "0", media.stream});
  EXPECT_TRUE(ok) << "ffmpeg could not make the test media";
  return media;
}

Peer::Peer(const QString &script, const QStringList &args)
    : process_(std::make_unique<QProcess>()) {
  const QString peers = QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/peers");
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->setWorkingDirectory(peers);
  process_->start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QDir(peers).filePath(script)} + args);
  if (!process_->waitForStarted(10000)) {
    return;
  }
  QElapsedTimer clock;
  clock.start();
  QByteArray out;
  while (clock.elapsed() < 15000 && !out.contains('\n')) {
    process_->waitForReadyRead(200);
    out += process_->readAllStandardOutput();
    if (process_->state() != QProcess::Running) {
      break;
    }
  }
  const QByteArray line = out.left(out.indexOf('\n')).trimmed();
  if (line.startsWith("PORT ")) {
    port_ = line.mid(5).toInt();
  }
}

Peer::~Peer() {
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(5000);
  }
}

QString Peer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path);
}

SilentServer::SilentServer() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
      ::listen(fd_, 16) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len) == 0) {
    port_ = ntohs(a.sin_port);
  }
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int closedPort() {
  SilentServer s;
  return s.port(); // nothing listens once it is closed
}

StateLog::StateLog(MediaPlayer *player) : QObject(player) {
  connect(player, &MediaPlayer::PlayStateChange, this, [this](int s) { states.append(s); });
  connect(player, &MediaPlayer::MediaError, this, [this](PlayerMedia *m) {
    ++mediaErrors;
    lastErrorUrl = m->sourceURL();
  });
  connect(player, &MediaPlayer::Buffering, this,
          [this](bool start) { ++(start ? bufferingStarts : bufferingEnds); });
  connect(player, &MediaPlayer::CurrentMediaItemAvailable, this,
          [this](const QString &n) { items.append(n); });
}

QList<int> StateLog::take() {
  QList<int> out = states.mid(taken_);
  taken_ = states.size();
  return out;
}

} // namespace playertest
