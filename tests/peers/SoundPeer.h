#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A sound server of its own (PulseAudio, one null sink of 44.1 kHz mono, and
// module-stream-restore, which gives each new stream of a program the level last
// set for it, as a desktop's server does) whose output is recorded as it plays:
// what a listener would hear, sample by sample.
// Players reach it through PULSE_SERVER, which this object sets for the process
// while it lives. Unrecorded, the sink plays at the pace its players ask for, as
// a desktop's does; the recording reads it in fragments of 10 ms.
class SoundPeer {
public:
  static constexpr int Rate = 44100;
  enum class Recording { On, Off };

  explicit SoundPeer(Recording recording = Recording::On);
  ~SoundPeer();
  SoundPeer(const SoundPeer &) = delete;
  SoundPeer &operator=(const SoundPeer &) = delete;

  // Empty when it runs; else why it could not start.
  QString failure() const { return failure_; }
  // Samples recorded so far: the place in the recording of what is heard now.
  qint64 heardSamples() const;
  // Seconds from the sample `from` on until the recording falls below `level`
  // (of 32767) for 20 ms; -1 when it never does.
  double secondsUntilQuieterThan(qint64 from, int level) const;
  // Seconds from the sample `from` on until a sample reaches `level`; -1 when
  // none does.
  double secondsUntilLouderThan(qint64 from, int level) const;
  // The loudest sample within `seconds` before `before`.
  int peakBefore(qint64 before, double seconds) const;

  // The playback streams, as the desktop's mixer shows and sets them (pactl).
  struct Stream {
    int index = -1;
    int volume = -1; // percent, the channels' average
    bool mute = false;
  };
  QList<Stream> streams() const;
  bool setStreamVolume(int index, int percent) const;
  bool setStreamMute(int index, bool mute) const;

  // The server's process, for its own processor time.
  qint64 serverPid() const { return server_.processId(); }

private:
  QByteArray recording() const;
  QByteArray pactl(const QStringList &args, bool *ok = nullptr) const;

  QTemporaryDir dir_;
  QProcess server_;
  QProcess recorder_;
  QProcessEnvironment env_;
  QString failure_;
  QByteArray oldServer_;
  bool hadServer_ = false;
};
