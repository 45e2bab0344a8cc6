#pragma once

#include "platform/player/AsxPlaylist.h"
#include "platform/player/LoadAndSeek.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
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

class EnginePort;
struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;
struct mpv_node;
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

// Volume 0..100 and mute. On the sound server (PulseAudio, PipeWire's) they are
// the output stream's, as the desktop's mixer shows them; elsewhere the engine's.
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
// No call waits on the engine: the getters read values the engine reports as
// they change, and every request to it is sent without waiting for the answer.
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

  // A silent player has no audio output at all, whatever its volume and mute, and
  // demuxes and decodes no sound: an item of sound alone rests once loaded (its
  // position stays where it was, and seeks pass it by), a video plays its pictures.
  enum class Sound { Audible, Silent };
  explicit MediaPlayer(QWidget *parent = nullptr, const QString &name = {},
                       Sound sound = Sound::Audible);
  // A player on an engine of the caller's, which draws no pictures; its sound
  // goes to the sound server's stream when soundServer.
  MediaPlayer(std::unique_ptr<EnginePort> engine, Sound sound, bool soundServer,
              QWidget *parent = nullptr);
  ~MediaPlayer() override;

  QString URL() const { return url_; }
  void setURL(const QString &url);
  PlayerControls *controls() { return &controls_; }
  PlayerMedia *currentMedia() { return &media_; }
  PlayerSettings *settings() { return &settings_; }
  int playState() const { return state_; }
  QString lastError() const { return lastError_; }
  // The subtitle files the engine took up with the item: those beside a movie
  // whose name holds the movie's name.
  QStringList subtitleFiles() const { return subtitleFiles_; }
  // The item has a picture track of its own (an embedded cover does not count).
  bool hasVideo() const { return hasVideo_; }
  // The position runs on with the clock (playing, past its opening).
  bool positionAdvances() const { return advancing(); }

signals:
  void PlayStateChange(int NewState);
  void Buffering(bool Start);
  void Error();
  void Warning(int WarningType, int Param, const QString &Description);
  void CurrentMediaItemAvailable(const QString &bstrItemName);
  void MediaError(PlayerMedia *pMediaObject);
  // The output stream's volume or mute was set outside the program (the
  // desktop's mixer); volume() and mute() read them already.
  void StreamLevelChange(int volume, bool mute);
  void Click(int nButton, int nShiftState, int fX, int fY);
  void MouseMove(int nButton, int nShiftState, int fX, int fY);

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void showEvent(QShowEvent *e) override;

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
  // What an answer or a property report of the engine is about: the kind in
  // the top byte of its user data, a serial or an entry id below.
  enum class Reply : quint8 {
    None,
    Duration,
    FileSize,
    Metadata,
    PausedForCache,
    TrackList,
    Load,         // loadfile, with its load generation
    InfoDuration, // the item's values once it is loaded, with its entry id
    InfoFileSize,
    InfoTrackList,
    InfoMetadata,
    Seek,        // with the seek's serial
    Place,       // where the engine plays (time-pos), with the seek serial it was asked at
    LoadHook,    // the engine is about to open an entry
    HookPath,    // the address of that entry, with its entry id
    HookRelease, // the engine may go on with the entry
    Output,      // the name of the sound output the engine opened
    Release,     // that name, for an item held for its stream's level; with its load generation
    LevelVolume, // the stream's volume and mute as the server has them, with the load generation
    LevelMute,
  };
  static quint64 tag(Reply kind, quint64 value = 0);
  // What an unload does with a place asked for while the item loaded.
  enum class PlaceWanted {
    Kept,     // the next load of the item starts there (a failed entry's next entry)
    Forgotten // the next load starts at the beginning
  };
  // The engine begins a seek it has taken within this time, or is asked whether it will.
  static constexpr int SeekBeginsWithinMs = 600;
  // While the position runs on with the clock, the engine is asked where it is this often.
  static constexpr int PollEveryMs = 4000;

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
  void resetItem();
  void unloadEngine(PlaceWanted wanted);
  void failLater(const QString &why);
  // Goes on to the next playlist entry; false after the last one.
  bool nextEntry(quint64 gen);
  void entryFailed(const QString &why);
  void entryEnded();
  void restStopped();
  void selectVideo();
  void setState(int state);
  void setBuffering(bool on);
  void setPause(bool on);
  void sendSeek(double seconds, quint64 serial);
  void askPlace(quint64 serial);
  void askItem(qint64 entry);
  void followPosition();
  void armPoll();
  int command(Reply kind, quint64 value, std::initializer_list<const char *> args);
  bool isActive() const;
  bool loading() const;
  bool isLive() const;
  bool advancing() const;
  void anchorPosition(double seconds);
  double enginePosition() const;
  void videoReady();
  void restarted();
  void applyVolume();
  void setEngineLevel(int volume, bool mute);
  void sendStreamLevel(bool always);
  void takeOutput(const QString &output);
  void releaseHold(const QString &output);
  void queryStreamLevel();
  void takeStreamLevel(double volume, bool mute);

  static std::unique_ptr<EnginePort> libmpv(Sound sound);
  // Engine events, on the user-interface thread.
  void handleEvent(const mpv_event &ev);
  void onStartFile(qint64 id);
  void onEndFile(const mpv_event_end_file &ef);
  void onHook(quint64 id);
  void onHookPath(qint64 entry, const QString &path);
  void onCommandReply(Reply kind, quint64 value, int error, const mpv_node &result);
  void onProperty(Reply kind, quint64 value, const mpv_event_property &pc);
  void onFileLoaded();
  void skipEngineEntry(const QString &why);
  void readMetadata(const mpv_node &node, bool announce);
  void readTrackList(const mpv_node &node);

  std::unique_ptr<EnginePort> engine_; // null when libmpv could not be started
  VideoSurface *video_ = nullptr;      // where the engine draws pictures; made at the first show
  bool withSurface_ = false;           // the outputs have a display: the surface is made when shown
  bool silent_ = false;                // Sound::Silent
  PlayerControls controls_{this};
  PlayerMedia media_{this};
  PlayerSettings settings_{this};

  QString url_;
  int state_ = PlayState::Undefined;
  Intent intent_ = Intent::Stop;    // what the user asked for last: where the load goes once done
  quint64 generation_ = 0;          // one more at each setURL: a step that finds it changed stops
  QList<Entry> entries_;            // the item's entries: one, or a playlist's from the network
  int entryIndex_ = 0;              // the entry that plays
  bool probing_ = false;            // the network address is being looked at before it loads
  bool failPending_ = false;        // a failure is reported on the next turn of the event loop
  std::shared_ptr<ProbeJob> probe_; // that look; cancelled when the item goes
  // One more at each loadfile and each unload: answers to an older load are dropped.
  quint64 loadGeneration_ = 0;
  // The item's load stage, its entry in the engine and its seek; the engine's events go to it.
  LoadAndSeek place_;
  bool restartSeen_ = false; // the engine has played on from the start or a seek of this item
  bool buffering_ = false;   // Buffering(true) was raised last
  bool cacheStall_ = false;  // the engine waits for its network cache to fill
  bool hookHeld_ = false;    // the engine waits in its load hook until hookId_ is let go
  quint64 hookId_ = 0;       // the hook the engine waits in
  double heldPosition_ = -1; // reported while paused; -1: none
  double timePos_ = 0;       // the engine's position when last known ...
  double timePosAt_ = 0;     // ... and the monotonic clock's seconds then
  bool polling_ = false;     // the engine is asked where it is now and then while it plays
  quint64 pollRun_ = 0;      // one more at each start and stop of that: older calls are dropped
  double duration_ = 0;
  qint64 fileSize_ = -1;              // -1: unknown, as for a live stream
  QMap<QString, QString> tags_;       // from the media itself, keys in lower case
  QMap<QString, QString> streamItem_; // from the stream title, keys in lower case
  QString streamTitle_;
  QStringList subtitleFiles_;
  bool hasVideo_ = false; // hasVideo()
  qint64 videoTrack_ = 0; // the engine's id of that picture track
  QString lastError_;
  int volume_ = 100; // the choice; a mixer's may pass 100
  bool mute_ = false;
  int engineVolume_ = 100; // what the engine's own volume and mute were set to
  bool engineMute_ = false;
  bool mayUseStream_ = false; // the output may be the sound server's
  bool streamVolume_ = false; // the output is (as far as known) the sound server's stream
  bool held_ = false;         // the item waits, paused, until its stream has the choice
  int streamVolumeSet_ = -1;  // what the stream was last given or read at
  bool streamMuteSet_ = false;
  quint64 levelSets_ = 0;        // stream levels sent, for the queries that cross them
  quint64 levelQueryAt_ = 0;     // levelSets_ when the query on its way was sent
  bool levelQuery_ = false;      // a query of the stream's level is on its way
  bool levelQueryAgain_ = false; // ... and the server reported a change since: ask again
  double queriedVolume_ = -1;    // the query's volume, until its mute answers
  bool watching_ = false;        // listens to the sound server's reports
  bool pressed_ = false;         // a mouse button went down on the player: its release clicks
};
