/*
 * Supplies what the player tests run against: media files made by ffmpeg, Python peer processes, a
 * loopback socket that is never read, and a record of a player's signals. testMedia() fills its
 * folder on first need and afterwards only hands out paths. Peer blocks until its script has
 * printed its port, then gathers later output for lines(). Failures show as a port of 0, a false
 * result or a failed expectation rather than an exception, so a test checks these before it goes
 * on.
 */
#include "PlayerTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace playertest {

// The condition is tested before the clock, so one that already holds returns at once, and one
// that comes true during the last pass still counts. A condition that is always false simply runs
// events for a little over timeoutMs.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > timeoutMs) {
      return false;
    }
    // This returns as soon as no events are pending, so the sleep below is what keeps the loop
    // from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

namespace {

// Makes the files with ffmpeg, all at once.
bool makeMedia(const QList<QStringList> &jobs) {
  // QProcess can be neither copied nor moved, hence the pointers. All are started before the first
  // wait, so the encodings overlap.
  std::vector<std::unique_ptr<QProcess>> running;
  for (const QStringList &args : jobs) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("ffmpeg"),
             QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                         QStringLiteral("error"), QStringLiteral("-y")} +
                 args);
    running.push_back(std::move(p));
  }
  bool ok = true;
  for (auto &p : running) {
    // ok stands last so that every process is waited for even after one has failed; put first, it
    // would skip the wait and the remaining ones would be killed on return.
    ok = p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit &&
         p->exitCode() == 0 && ok;
  }
  return ok;
}

} // namespace

// Kept beside the test programs and made once: every test runs in a process of
// its own. Made in a scratch folder and renamed, so parallel runs never see
// half-written files.
const TestMedia &testMedia() {
  static TestMedia media;
  static bool made = false;
  if (made) {
    return media;
  }
  // Set before the work, so a failed generation is not repeated in this process; later calls get
  // the same paths either way.
  made = true;
  const QDir base(QCoreApplication::applicationDirPath());
  // A finished folder of this name is used as it is, so changed jobs below take effect only under
  // a new name or once the old folder is gone.
  const QString folder = base.filePath(QStringLiteral("player-media-4"));
  media.folder = folder;
  media.mp3 = folder + QStringLiteral("/tone.mp3");
  media.wav = folder + QStringLiteral("/tone.wav");
  media.video = folder + QStringLiteral("/clip.avi");
  media.stream = folder + QStringLiteral("/stream.mp3");
  media.tenth = folder + QStringLiteral("/tenth.mp3");
  media.half = folder + QStringLiteral("/half.mp3");
  media.empty = folder + QStringLiteral("/empty.mp3");
  media.late = folder + QStringLiteral("/late.mp3");
  media.film = folder + QStringLiteral("/film.avi");
  media.longer = folder + QStringLiteral("/longer.mp3");
  // One file can stand for all: the folder gets its final name only after every job has succeeded.
  if (QFileInfo::exists(media.empty)) {
    return media;
  }
  QTemporaryDir scratch(base.filePath(QStringLiteral("player-media-XXXXXX")));
  scratch.setAutoRemove(true);
  const QString d = scratch.path();
  QFile empty(d + QStringLiteral("/empty.mp3"));
  // stream.mp3 is written without ID3v2 tag or Xing header, so it can be looped as plain audio
  // frames. In late.mp3 the volume is 0 while t < 4. At 128 kbit/s, or 16000 bytes a second, the
  // 30 s of longer.mp3 come to about 480000 bytes.
  const bool ok =
      empty.open(QIODevice::WriteOnly) &&
      makeMedia({
          {"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-ac", "2", "-b:a", "128k",
           d + "/tone.mp3"},
          {"-f", "lavfi", "-i", "sine=frequency=660:duration=3", "-ac", "1", d + "/tone.wav"},
          {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-c:v", "mpeg4", "-q:v",
           "5", d + "/clip.avi"},
          {"-f", "lavfi", "-i", "sine=frequency=330:duration=6", "-ac", "2", "-b:a", "128k",
           "-id3v2_version", "0", "-write_xing", "0", d + "/stream.mp3"},
          {"-f", "lavfi", "-i", "sine=frequency=550:duration=0.1", "-ac", "2", d + "/tenth.mp3"},
          {"-f", "lavfi", "-i", "sine=frequency=550:duration=0.5", "-ac", "2", d + "/half.mp3"},
          {"-f", "lavfi", "-i", "sine=frequency=440:duration=8,volume=0:enable='lt(t,4)'", "-ac",
           "2", "-b:a", "128k", d + "/late.mp3"},
          {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10", "-c:v", "mpeg4", "-q:v",
           "5", d + "/film.avi"},
          {"-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-ac", "2", "-b:a", "128k",
           d + "/longer.mp3"},
      });
  empty.close();
  EXPECT_TRUE(ok) << "ffmpeg could not make the test media";
  // The rename fails if a parallel run has already put its filled folder there; the scratch folder
  // is then removed and the other run's files serve.
  if (ok && QDir().rename(d, folder)) {
    scratch.setAutoRemove(false);
  }
  EXPECT_TRUE(QFileInfo::exists(media.empty));
  return media;
}

// The script's first line must be "PORT n". From "PORT 8123\nGET /a\n" port_ becomes 8123 and
// said_ keeps "GET /a\n"; without such a line port_ stays 0 and started() is false.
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
  // Short waits let a script that exits early be noticed within the 15 s; its output is read
  // before its state is checked, so last words are kept.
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
    said_ = out.mid(out.indexOf('\n') + 1);
  }
}

Peer::~Peer() {
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(5000);
  }
}

// The path goes in without a leading slash, and last, so percent signs in it are not taken for
// placeholders.
QString Peer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path);
}

// said_ is never cleared, so each call returns all lines so far, not just new ones. "a\nb\nhal"
// gives a and b; text ending in a newline splits into a last empty piece, which is dropped the
// same way.
QList<QByteArray> Peer::lines() {
  said_ += process_->readAllStandardOutput();
  QList<QByteArray> all = said_.split('\n');
  all.removeLast(); // the line still being written
  return all;
}

SilentServer::SilentServer() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one, which getsockname reads back once the socket
  // listens.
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

QStringList threadNames() {
  QStringList names;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  // A thread that ends between the listing and the open is skipped. Linux cuts these names to 15
  // characters.
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly)) {
      names.append(QString::fromUtf8(comm.readAll().trimmed()));
    }
  }
  return names;
}

// The player is the parent and deletes its children, so a log on the stack must be declared after
// its player and thus go first.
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

// states stays whole for saw(); only the index moves. After two states take() returns both, then
// an empty list until another arrives.
QList<int> StateLog::take() {
  QList<int> out = states.mid(taken_);
  taken_ = states.size();
  return out;
}

} // namespace playertest
