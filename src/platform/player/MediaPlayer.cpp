#include "platform/player/MediaPlayer.h"

#include "platform/forms/Control.h"
#include "platform/player/MediaAddress.h"
#include "platform/player/MpvEngine.h"
#include "platform/player/StreamProbe.h"
#include "platform/player/StreamText.h"
#include "platform/player/VideoSurface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QThreadPool>
#include <QTimer>

#include <mpv/client.h>

#include <atomic>
#include <cmath>
#include <optional>

// ---------------------------------------------------------------- settings

namespace {

std::optional<MediaPlayer::OutputMode> chosenOutputMode;
double networkTimeoutSeconds = 15.0;

// Network opens wait on threads of their own, never on the user-interface thread.
QThreadPool *probePool() {
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(4);
  }
  return pool;
}

} // namespace

void MediaPlayer::setOutputMode(OutputMode mode) {
  chosenOutputMode = mode;
}

MediaPlayer::OutputMode MediaPlayer::outputMode() {
  if (chosenOutputMode) {
    return *chosenOutputMode;
  }
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    return OutputMode::Headless;
  }
  return OutputMode::Normal;
}

void MediaPlayer::setNetworkTimeout(double seconds) {
  networkTimeoutSeconds = seconds;
}

double MediaPlayer::networkTimeout() {
  return networkTimeoutSeconds;
}

QString MediaPlayer::formatDuration(double seconds) {
  const qint64 t = seconds > 0 ? qint64(std::llround(seconds)) : 0;
  const qint64 h = t / 3600;
  const qint64 m = (t / 60) % 60;
  const qint64 s = t % 60;
  if (h > 0) {
    return QStringLiteral("%1:%2:%3")
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
  }
  return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- parts

void PlayerControls::play() {
  player_->play();
}
void PlayerControls::pause() {
  player_->pause();
}
void PlayerControls::stop() {
  player_->stop();
}
void PlayerControls::next() {
  player_->next();
}
double PlayerControls::currentPosition() const {
  return player_->position();
}
void PlayerControls::setCurrentPosition(double seconds) {
  player_->seek(seconds);
}

double PlayerMedia::duration() const {
  return player_->duration();
}

QString PlayerMedia::durationString() const {
  if (player_->url_.isEmpty()) {
    return {};
  }
  return MediaPlayer::formatDuration(player_->duration());
}

QString PlayerMedia::getItemInfo(const QString &name) const {
  return player_->itemInfo(name);
}

QString PlayerMedia::sourceURL() const {
  const auto &p = *player_;
  if (p.entryIndex_ >= 0 && p.entryIndex_ < p.entries_.size()) {
    return p.entries_[p.entryIndex_].target;
  }
  return p.url_;
}

QString PlayerMedia::name() const {
  const QString title = player_->itemInfo(QStringLiteral("Title"));
  return title.isEmpty() ? sourceURL() : title;
}

// ---------------------------------------------------------------- player

struct MediaPlayer::ProbeJob {
  std::atomic_bool cancel{false};
};

MediaPlayer::MediaPlayer(QWidget *parent, const QString &name, Sound sound)
    : MediaPlayer(libmpv(sound), sound,
                  outputMode() == OutputMode::Normal && sound == Sound::Audible, parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  // The video surface is made when the player is first shown: a drawing surface
  // of its own makes the whole window composite through OpenGL, which a window
  // that never shows video should not pay for.
  withSurface_ = engine_ && outputMode() != OutputMode::Headless;
}

MediaPlayer::MediaPlayer(std::unique_ptr<EnginePort> engine, Sound sound, bool soundServer,
                         QWidget *parent)
    : QWidget(parent), engine_(std::move(engine)),
      place_(sound == Sound::Silent,
             {[this](double seconds, quint64 serial) { sendSeek(seconds, serial); },
              [this](quint64 serial) { askPlace(serial); },
              [this](qint64 entry) { askItem(entry); }}) {
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  if (!engine_) {
    QTimer::singleShot(0, this, [this] { emit Error(); });
    return;
  }
  engine_->handEventsTo([this](const mpv_event &ev) { handleEvent(ev); });
  silent_ = sound == Sound::Silent;
  mayUseStream_ = soundServer;
  streamVolume_ = mayUseStream_;
}

// libmpv set up for this process's outputs, reporting what the player follows.
std::unique_ptr<EnginePort> MediaPlayer::libmpv(Sound sound) {
  const OutputMode mode = outputMode();
  MpvEngine::Setup setup;
  setup.soundServer = mode == OutputMode::Normal && sound == Sound::Audible;
  setup.pictures = mode != OutputMode::Headless;
  setup.silent = sound == Sound::Silent;
  setup.networkTimeout = networkTimeoutSeconds;
  std::unique_ptr<MpvEngine> engine = MpvEngine::create(setup);
  if (!engine) {
    return nullptr;
  }
  engine->observe(tag(Reply::Duration), "duration", MPV_FORMAT_DOUBLE);
  engine->observe(tag(Reply::FileSize), "file-size", MPV_FORMAT_INT64);
  engine->observe(tag(Reply::Metadata), "metadata", MPV_FORMAT_NODE);
  engine->observe(tag(Reply::PausedForCache), "paused-for-cache", MPV_FORMAT_FLAG);
  engine->observe(tag(Reply::TrackList), "track-list", MPV_FORMAT_NODE);
  engine->addHook(tag(Reply::LoadHook), "on_load");
  return engine;
}

MediaPlayer::~MediaPlayer() {
  if (probe_) {
    probe_->cancel = true;
  }
  if (engine_) {
    engine_->handEventsTo(nullptr);
    if (hookHeld_) {
      engine_->continueHook(hookId_);
    }
  }
  delete video_; // its render context goes before the engine
  video_ = nullptr;
  engine_.reset();
}

void MediaPlayer::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (video_) {
    video_->setGeometry(rect());
  }
}

void MediaPlayer::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (withSurface_ && !video_ && engine_) {
    video_ = new VideoSurface(this, engine_->handle());
    video_->setGeometry(rect());
    video_->show();
  }
}

void MediaPlayer::mousePressEvent(QMouseEvent *e) {
  pressed_ = true;
  e->accept();
}

void MediaPlayer::mouseReleaseEvent(QMouseEvent *e) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  const QPoint p = e->position().toPoint();
  if (wasPressed && rect().contains(p)) {
    emit Click(Control::buttonsCode(e->button()), Control::shiftCode(e->modifiers()), p.x(), p.y());
  }
}

void MediaPlayer::mouseMoveEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  emit MouseMove(Control::buttonsCode(e->buttons()), Control::shiftCode(e->modifiers()), p.x(),
                 p.y());
}

bool MediaPlayer::isActive() const {
  return state_ == PlayState::Playing || state_ == PlayState::Paused ||
         state_ == PlayState::Buffering || state_ == PlayState::Transitioning;
}

// The engine has been given the item and it does not count as loaded yet.
bool MediaPlayer::loading() const {
  return place_.stage() == LoadAndSeek::Stage::Loading ||
         place_.stage() == LoadAndSeek::Stage::FileOpened;
}

// A stream of no known size has no length and never ends on its own.
bool MediaPlayer::isLive() const {
  return fileSize_ <= 0;
}

void MediaPlayer::setState(int state) {
  if (state_ == state) {
    return;
  }
  const double at = enginePosition();
  state_ = state;
  anchorPosition(at);
  followPosition();
  emit PlayStateChange(state);
}

// While the position runs on with the clock (or waits for the network), the
// engine is asked now and then where it plays.
void MediaPlayer::followPosition() {
  const bool on = advancing() || (place_.loaded() && state_ == PlayState::Buffering);
  if (polling_ == on) {
    return;
  }
  polling_ = on;
  ++pollRun_;
  if (on && engine_) {
    armPoll();
  }
}

void MediaPlayer::armPoll() {
  engine_->after(PollEveryMs, [this, run = pollRun_] {
    if (run != pollRun_) {
      return;
    }
    if (place_.loaded()) {
      askPlace(place_.serial());
    }
    armPoll();
  });
}

// The engine's position runs on while the item plays (a silent player's item
// without pictures does not).
bool MediaPlayer::advancing() const {
  return place_.loaded() && state_ == PlayState::Playing && restartSeen_ &&
         !(silent_ && !hasVideo_);
}

void MediaPlayer::anchorPosition(double seconds) {
  timePos_ = seconds;
  timePosAt_ = engine_ ? engine_->now() : 0;
}

double MediaPlayer::enginePosition() const {
  double p = std::max(0.0, timePos_);
  if (advancing()) {
    p += std::max(0.0, engine_->now() - timePosAt_);
    if (!isLive() && duration_ > 0) {
      p = std::min(p, duration_);
    }
  }
  return p;
}

void MediaPlayer::setBuffering(bool on) {
  if (buffering_ == on) {
    return;
  }
  buffering_ = on;
  emit Buffering(on);
}

// Sends a command without waiting for it; the answer comes as an event.
int MediaPlayer::command(Reply kind, quint64 value, std::initializer_list<const char *> args) {
  if (!engine_) {
    return MPV_ERROR_UNINITIALIZED;
  }
  return engine_->command(tag(kind, value), args);
}

void MediaPlayer::setPause(bool on) {
  if (!on && held_) {
    return; // releaseHold plays it
  }
  if (engine_) {
    int flag = on ? 1 : 0;
    engine_->set("pause", MPV_FORMAT_FLAG, &flag);
  }
}

// The seek place_ decided on; it answers with the serial.
void MediaPlayer::sendSeek(double seconds, quint64 serial) {
  const QByteArray to = QByteArray::number(seconds, 'f', 3);
  heldPosition_ = -1;
  command(Reply::Seek, serial, {"seek", to.constData(), "absolute"});
}

void MediaPlayer::askPlace(quint64 serial) {
  if (engine_) {
    engine_->get(tag(Reply::Place, serial), "time-pos", MPV_FORMAT_DOUBLE);
  }
}

// The item counts as loaded once the last of these answers is in.
void MediaPlayer::askItem(qint64 entry) {
  const quint64 id = quint64(entry);
  engine_->get(tag(Reply::InfoDuration, id), "duration", MPV_FORMAT_DOUBLE);
  engine_->get(tag(Reply::InfoFileSize, id), "file-size", MPV_FORMAT_INT64);
  engine_->get(tag(Reply::InfoTrackList, id), "track-list", MPV_FORMAT_NODE);
  engine_->get(tag(Reply::InfoMetadata, id), "metadata", MPV_FORMAT_NODE);
}

// Forgets what was known of the item: a new one is on its way.
void MediaPlayer::resetItem() {
  tags_.clear();
  streamItem_.clear();
  streamTitle_.clear();
  subtitleFiles_.clear();
  hasVideo_ = false;
  videoTrack_ = 0;
  duration_ = 0;
  fileSize_ = -1;
  anchorPosition(0);
  heldPosition_ = -1;
  restartSeen_ = false;
}

// Drops whatever the engine has loaded or is loading, and any pending open.
void MediaPlayer::unloadEngine(PlaceWanted wanted) {
  if (probe_) {
    probe_->cancel = true;
    probe_.reset();
  }
  probing_ = false;
  failPending_ = false;
  if (engine_ && place_.stage() != LoadAndSeek::Stage::NotLoaded) {
    command(Reply::None, 0, {"stop"});
  }
  ++loadGeneration_; // answers to the last load are of no use now
  held_ = false;
  wanted == PlaceWanted::Kept ? place_.unload() : place_.forget();
  heldPosition_ = -1;
  cacheStall_ = false;
}

void MediaPlayer::setURL(const QString &url) {
  ++generation_;
  const quint64 gen = generation_;
  const bool wasActive = isActive();
  unloadEngine(PlaceWanted::Forgotten);
  url_ = url;
  entries_.clear();
  entryIndex_ = 0;
  resetItem();
  lastError_.clear();
  if (url.isEmpty()) {
    intent_ = Intent::Stop;
    setBuffering(false);
    if (wasActive) {
      setState(PlayState::Stopped);
    }
    if (gen == generation_) {
      setState(PlayState::Ready);
    }
    return;
  }
  intent_ = Intent::Play;
  setState(PlayState::Transitioning);
  if (gen == generation_) {
    open();
  }
}

// Opens url_ afresh: a local file goes to the engine, a network address is
// looked at first, anything else fails.
void MediaPlayer::open() {
  const MediaAddress a = classifyMediaAddress(url_);
  entries_.clear();
  entryIndex_ = 0;
  switch (a.kind) {
  case AddressKind::Empty:
    return;
  case AddressKind::Refused:
    failLater(a.reason);
    return;
  case AddressKind::LocalFile: {
    Entry e;
    e.target = a.target;
    entries_.append(e);
    loadEntry();
    return;
  }
  case AddressKind::Network:
    startProbe(a.target);
    return;
  }
}

// Reports the failure from the event loop, as the engine's own failures arrive.
void MediaPlayer::failLater(const QString &why) {
  const quint64 gen = generation_;
  failPending_ = true;
  QTimer::singleShot(0, this, [this, gen, why] {
    if (gen == generation_ && failPending_) {
      failPending_ = false;
      entryFailed(why);
    }
  });
}

void MediaPlayer::startProbe(const QString &address) {
  probing_ = true;
  auto job = std::make_shared<ProbeJob>();
  probe_ = job;
  setBuffering(true);
  const quint64 gen = generation_;
  const double timeout = networkTimeoutSeconds;
  QPointer<MediaPlayer> self(this);
  probePool()->start([job, gen, timeout, address, self] {
    const ProbeResult r = probeStream(address, timeout, job->cancel);
    QCoreApplication *app = QCoreApplication::instance();
    if (job->cancel || !app) {
      return;
    }
    QMetaObject::invokeMethod(
        app,
        [job, gen, self, r] {
          if (self && !job->cancel) {
            self->onProbeDone(gen, int(r.kind), r.body, r.finalUrl, r.error);
          }
        },
        Qt::QueuedConnection);
  });
}

void MediaPlayer::onProbeDone(quint64 generation, int kind, const QByteArray &body,
                              const QString &finalUrl, const QString &error) {
  if (generation != generation_ || !probing_) {
    return;
  }
  probing_ = false;
  probe_.reset();
  entries_.clear();
  entryIndex_ = 0;
  if (kind == ProbeResult::Failed) {
    entryFailed(error);
    return;
  }
  if (kind == ProbeResult::Media) {
    Entry e;
    e.target = finalUrl;
    e.network = true;
    entries_.append(e);
  } else {
    QString why;
    const QList<AsxEntry> list = parseAsx(body, QUrl(finalUrl), &why);
    if (list.isEmpty()) {
      entryFailed(why);
      return;
    }
    for (const AsxEntry &item : list) {
      Entry e;
      // A playlist from the network names network media only.
      if (isNetworkAddress(item.href)) {
        e.target = classifyMediaAddress(item.href).target;
        e.network = true;
      } else {
        e.target = item.href;
        e.reason = QStringLiteral("Playlist entry not allowed: %1").arg(item.href);
      }
      for (const auto &[name, value] : item.attributes) {
        e.attributes.insert(name.toLower(), value);
      }
      entries_.append(e);
    }
  }
  loadEntry();
}

// Hands the current entry to the engine, paused unless it is to play. The
// engine names the entry in its answer, which carries the load generation.
void MediaPlayer::loadEntry() {
  if (entryIndex_ < 0 || entryIndex_ >= entries_.size()) {
    return;
  }
  const Entry &e = entries_[entryIndex_];
  resetItem();
  if (!e.reason.isEmpty()) {
    failLater(e.reason);
    return;
  }
  if (!engine_) {
    failLater(QStringLiteral("The media engine is not available"));
    return;
  }
  if (e.network) {
    setBuffering(true);
  }
  // Where the output may be the sound server's, each item opens a stream of its
  // own there, at the level the server remembers: the item waits, paused, until
  // its stream has the choice (releaseHold), so that its first sound is heard at it.
  held_ = mayUseStream_;
  setPause(held_ || intent_ != Intent::Play);
  if (!streamVolume_) {
    setEngineLevel(volume_, mute_);
  }
  const QByteArray target = e.target.toUtf8();
  // A local file is read by the engine's own thread as it plays: a reading
  // thread of its own would wake at every packet.
  QByteArrayList optionList;
  if (!e.network) {
    optionList << "demuxer-thread=no";
  }
  if (const double start = place_.loadStarts(); start > 0) {
    optionList << "start=" + QByteArray::number(start, 'f', 3);
  }
  const QByteArray options = optionList.join(',');
  ++loadGeneration_;
  if (command(Reply::Load, loadGeneration_,
              {"loadfile", target.constData(), "replace",
               options.isEmpty() ? nullptr : options.constData()}) < 0) {
    place_.unload();
    failLater(QStringLiteral("The media engine refused the item"));
  }
}

bool MediaPlayer::nextEntry(quint64 gen) {
  if (entryIndex_ + 1 >= entries_.size()) {
    return false;
  }
  ++entryIndex_;
  setState(PlayState::Transitioning);
  if (gen == generation_) {
    loadEntry();
  }
  return true;
}

// The next entry, if any, loads at the place wanted for this one.
void MediaPlayer::entryFailed(const QString &why) {
  const quint64 gen = generation_;
  place_.unload();
  lastError_ = why;
  if (intent_ == Intent::Stop) {
    // Nobody started it: the failure is reported by the play that opens it again.
    restStopped();
    return;
  }
  emit MediaError(&media_);
  if (gen != generation_) {
    return;
  }
  if (nextEntry(gen)) {
    return;
  }
  unloadEngine(PlaceWanted::Forgotten);
  intent_ = Intent::Stop;
  setBuffering(false);
  if (gen == generation_) {
    setState(PlayState::Stopped);
  }
}

void MediaPlayer::entryEnded() {
  const quint64 gen = generation_;
  place_.forget();
  heldPosition_ = -1;
  if (intent_ == Intent::Stop) {
    // The engine read a short item to its end while it was held stopped: it
    // never played, so it has not ended. The next play starts it again.
    restStopped();
    return;
  }
  setState(PlayState::MediaEnded);
  if (gen != generation_) {
    return;
  }
  if (nextEntry(gen)) {
    return;
  }
  unloadEngine(PlaceWanted::Forgotten);
  intent_ = Intent::Stop;
  entryIndex_ = 0;
  setBuffering(false);
  setState(PlayState::Stopped);
}

// The item stays the current one, out of the engine; play opens it again.
void MediaPlayer::restStopped() {
  unloadEngine(PlaceWanted::Forgotten);
  setBuffering(false);
}

void MediaPlayer::play() {
  if (url_.isEmpty()) {
    return;
  }
  intent_ = Intent::Play;
  if (place_.loaded()) {
    // On from where the pause held it.
    if (heldPosition_ >= 0) {
      anchorPosition(heldPosition_);
      heldPosition_ = -1;
    }
    setPause(false);
    setState(cacheStall_ ? PlayState::Buffering : PlayState::Playing);
    return;
  }
  if (loading() || probing_ || failPending_) {
    setPause(false);
    setState(PlayState::Transitioning);
    return;
  }
  // Nothing in the engine: after a stop of a stream, the end, or a failure.
  const quint64 gen = generation_;
  setState(PlayState::Transitioning);
  if (gen != generation_) {
    return;
  }
  if (entries_.isEmpty()) {
    open();
  } else {
    loadEntry();
  }
}

void MediaPlayer::pause() {
  if (!isActive() || state_ == PlayState::Paused) {
    return;
  }
  intent_ = Intent::Pause;
  // The engine goes on a moment before it takes the pause: the position
  // reads as it was at the call until play.
  if (place_.loaded() && !place_.seeking()) {
    heldPosition_ = enginePosition();
  }
  setPause(true);
  setState(PlayState::Paused);
}

void MediaPlayer::stop() {
  if (url_.isEmpty()) {
    return;
  }
  intent_ = Intent::Stop;
  const bool network = entryIndex_ < entries_.size() && entries_[entryIndex_].network;
  if (probing_) {
    // Not open yet: the next play opens it.
    unloadEngine(PlaceWanted::Forgotten);
    entries_.clear();
  } else if (place_.stage() == LoadAndSeek::Stage::NotLoaded) {
    place_.forget();
  } else if (network) {
    // A stream is let go; the next play connects again.
    unloadEngine(PlaceWanted::Forgotten);
  } else {
    setPause(true);
    place_.toStart();
  }
  const quint64 gen = generation_;
  setBuffering(false);
  if (gen == generation_) {
    setState(PlayState::Stopped);
  }
}

void MediaPlayer::next() {
  if (entryIndex_ + 1 >= entries_.size()) {
    return;
  }
  const quint64 gen = generation_;
  unloadEngine(PlaceWanted::Forgotten);
  ++entryIndex_;
  if (intent_ == Intent::Stop) {
    return; // the next play starts the new entry
  }
  setState(PlayState::Transitioning);
  if (gen == generation_) {
    loadEntry();
  }
}

double MediaPlayer::position() const {
  return place_.position(heldPosition_ >= 0 ? heldPosition_ : enginePosition());
}

void MediaPlayer::seek(double seconds) {
  if (url_.isEmpty() || std::isnan(seconds)) {
    return;
  }
  place_.seek(std::max(0.0, seconds));
}

double MediaPlayer::duration() const {
  // A stream of no known size is live: it has no length, whatever the
  // engine estimates from its bit rate.
  return isLive() ? 0.0 : duration_;
}

QString MediaPlayer::itemInfo(const QString &name) const {
  const QString key = name.toLower();
  if (streamItem_.contains(key)) {
    return streamItem_.value(key);
  }
  if (entryIndex_ >= 0 && entryIndex_ < entries_.size() &&
      entries_[entryIndex_].attributes.contains(key)) {
    return entries_[entryIndex_].attributes.value(key);
  }
  return tags_.value(key);
}

void MediaPlayer::videoReady() {
  // A video that loaded before there was anywhere to draw it is taken up again.
  if (!engine_ || !place_.loaded()) {
    return;
  }
  const char *off = "no";
  if (silent_) {
    if (hasVideo_) {
      engine_->set("file-local-options/vid", MPV_FORMAT_STRING, &off);
      selectVideo();
    }
    return;
  }
  const char *on = "auto";
  engine_->set("vid", MPV_FORMAT_STRING, &off);
  engine_->set("vid", MPV_FORMAT_STRING, &on);
}

// A silent player chooses no track by itself: it takes the item's first picture
// track that is not a cover, for this item only.
void MediaPlayer::selectVideo() {
  const QByteArray track = QByteArray::number(videoTrack_);
  const char *value = track.constData();
  engine_->set("file-local-options/vid", MPV_FORMAT_STRING, &value);
}
