#pragma once

#include "platform/player/MediaPlayer.h"

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace playertest {

// Runs the event loop until ready() holds or timeoutMs passes.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs = 15000);

// Media made by ffmpeg at the first test run, kept beside the test programs.
struct TestMedia {
  QString folder;
  QString mp3;    // 4 s sine tone
  QString wav;    // 3 s sine tone
  QString video;  // 3 s test picture, 160 x 120
  QString stream; // 6 s tone at 128 kbit/s, the radio peer's loop
  QString tenth;  // 0.1 s tone
  QString half;   // 0.5 s tone
  QString empty;  // an MP3 of no bytes
  QString late;   // 4 s of silence, then 4 s of tone
  QString film;   // 10 s test picture, 160 x 120
  QString longer; // 30 s tone at 128 kbit/s
};
const TestMedia &testMedia();

// A Python peer from tests/peers, on a free port of 127.0.0.1; stopped when
// this object goes.
class Peer {
public:
  Peer(const QString &script, const QStringList &args);
  ~Peer();
  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  QString url(const QString &path) const;
  // The whole lines it has written on its output since the port.
  QList<QByteArray> lines();

private:
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  QByteArray said_;
};

// A socket on 127.0.0.1 that takes connections (the system completes them) and
// never answers.
class SilentServer {
public:
  SilentServer();
  ~SilentServer();
  int port() const { return port_; }

private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort();

// The names of this process's threads (the engine names its own: "mpv/ao", ...).
QStringList threadNames();

// The play states a player reports, in order.
class StateLog : public QObject {
public:
  explicit StateLog(MediaPlayer *player);
  QList<int> states;
  int mediaErrors = 0;
  QString lastErrorUrl;
  int bufferingStarts = 0;
  int bufferingEnds = 0;
  QStringList items; // names of CurrentMediaItemAvailable
  bool saw(int state) const { return states.contains(state); }
  // The states since the last take().
  QList<int> take();

private:
  qsizetype taken_ = 0;
};

} // namespace playertest
