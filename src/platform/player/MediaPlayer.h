#pragma once

#include "platform/player/AsxPlaylist.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

// The play-state numbers of playState() and PlayStateChange.
namespace PlayState {
enum : int {
  Undefined = 0,
  Stopped = 1,
  Paused = 2,
  Playing = 3,
  Buffering = 6,
  MediaEnded = 8,
  Transitioning = 9,
  Ready = 10,
};
} // namespace PlayState

struct mpv_handle;
struct mpv_event;
class MediaPlayer;
class VideoSurface;

// The transport: play, pause, stop, next and the position in seconds.
class PlayerControls {
public:
  explicit PlayerControls(MediaPlayer *player) : player_(player) {}
  void play();
  void pause();
  void stop();
  void next();
  double currentPosition() const;
  void setCurrentPosition(double seconds);

private:
  MediaPlayer *player_;
};

// The item that is loaded: its length and its attributes.
class PlayerMedia {
public:
  explicit PlayerMedia(MediaPlayer *player) : player_(player) {}
  double duration() const;        // seconds; 0 for a live stream or nothing loaded
  QString durationString() const; // "mm:ss", "h:mm:ss" from an hour; empty with nothing loaded
  QString getItemInfo(const QString &name) const; // empty when the item lacks it
  QString sourceURL() const; // the address of the item itself (an entry's, for a playlist)
  QString name() const;      // the item's title, else its address

private:
  MediaPlayer *player_;
};

// Volume 0..100 and mute.
class PlayerSettings {
public:
  explicit PlayerSettings(MediaPlayer *player) : player_(player) {}
  int volume() const;
  void setVolume(int volume);
  bool mute() const;
  void setMute(bool on);

private:
  MediaPlayer *player_;
};

// The media-player control on libmpv: audio, video in the widget, http and
// https streams with their stream titles, and ASX playlists. Events arrive on
// the user-interface thread; those caused by a call are raised inside it.
class MediaPlayer : public QWidget {
  Q_OBJECT
public:
  // Outputs of the players created afterwards. Headless needs neither an audio
  // device nor a display; it is the default under the offscreen platform.
  enum class OutputMode { Normal, NoAudio, Headless };
  static void setOutputMode(OutputMode mode);
  static OutputMode outputMode();
  // Seconds a network open may wait for the server.
  static void setNetworkTimeout(double seconds);
  static double networkTimeout();
  // "mm:ss", or "h:mm:ss" from one hour on.
  static QString formatDuration(double seconds);

  explicit MediaPlayer(QWidget *parent = nullptr, const QString &name = {});
  ~MediaPlayer() override;

  QString URL() const { return url_; }
  void setURL(const QString &url);
  PlayerControls *controls() { return &controls_; }
  PlayerMedia *currentMedia() { return &media_; }
  PlayerSettings *settings() { return &settings_; }
  int playState() const { return state_; }
  QString lastError() const { return lastError_; }

signals:
  void PlayStateChange(int NewState);
  void Buffering(bool Start);
  void Error();
  void Warning(int WarningType, int Param, const QString &Description);
  void CurrentMediaItemAvailable(const QString &bstrItemName);
  void MediaError(PlayerMedia *pMediaObject);
  void Click(int nButton, int nShiftState, int fX, int fY);
  void MouseMove(int nButton, int nShiftState, int fX, int fY);

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  friend class PlayerControls;
  friend class PlayerMedia;
  friend class PlayerSettings;
  friend class VideoSurface;

  enum class Intent { Stop, Pause, Play };
  struct Entry {
    QString target; // what the engine is given
    QString reason; // non-empty: refused
    bool network = false;
    QMap<QString, QString> attributes; // keys in lower case
    QMap<QString, QString> names;      // lower case -> name as written
  };
  struct ProbeJob;

  void play();
  void pause();
  void stop();
  void next();
  double position() const;
  void seek(double seconds);
  double duration() const;
  QString itemInfo(const QString &name) const;

  void open();
  void startProbe(const QString &address);
  void onProbeDone(quint64 generation, int kind, const QByteArray &body, const QString &finalUrl,
                   const QString &error);
  void loadEntry();
  void unloadEngine();
  void failLater(const QString &why);
  // Goes on to the next playlist entry; false after the last one.
  bool nextEntry(quint64 gen);
  void entryFailed(const QString &why);
  void entryEnded();
  void setState(int state);
  void setBuffering(bool on);
  void drainEvents();
  void handleEvent(mpv_event *ev);
  void onFileLoaded();
  void readMetadata();
  void setPause(bool on);
  bool isActive() const;
  void videoReady();

  mpv_handle *mpv_ = nullptr;
  VideoSurface *video_ = nullptr;
  PlayerControls controls_{this};
  PlayerMedia media_{this};
  PlayerSettings settings_{this};

  QString url_;
  int state_ = PlayState::Undefined;
  Intent intent_ = Intent::Stop;
  quint64 generation_ = 0;
  QList<Entry> entries_;
  int entryIndex_ = 0;
  bool probing_ = false;
  bool failPending_ = false;
  std::shared_ptr<ProbeJob> probe_;
  bool loading_ = false;
  bool loaded_ = false;
  bool buffering_ = false;
  bool cacheStall_ = false;
  qint64 currentId_ = 0; // the engine's entry we follow; -1 until it names it
  qint64 startedId_ = 0; // the entry the engine started last
  qint64 redirectFrom_ = 0;
  qint64 redirectCount_ = 0;
  double pendingSeek_ = 0;
  double seekTarget_ = -1;
  double duration_ = 0;
  QMap<QString, QString> tags_;       // from the media itself, keys in lower case
  QMap<QString, QString> streamItem_; // from the stream title, keys in lower case
  QString streamTitle_;
  QString lastError_;
  int volume_ = 100;
  bool mute_ = false;
  bool pressed_ = false;
};
