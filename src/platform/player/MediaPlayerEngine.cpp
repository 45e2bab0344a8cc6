// The engine's events, answers and property reports, taken on the
// user-interface thread. Nothing here waits on the engine.
#include "platform/player/MediaPlayer.h"

#include "platform/player/EnginePort.h"
#include "platform/player/MediaAddress.h"
#include "platform/player/StreamText.h"

#include <mpv/client.h>

#include <optional>

namespace {

constexpr quint64 ValueMask = (quint64(1) << 56) - 1;

std::optional<double> asDouble(const mpv_event_property &p) {
  if (p.format == MPV_FORMAT_DOUBLE && p.data) {
    return *static_cast<const double *>(p.data);
  }
  return std::nullopt;
}

std::optional<qint64> asInt64(const mpv_event_property &p) {
  if (p.format == MPV_FORMAT_INT64 && p.data) {
    return qint64(*static_cast<const int64_t *>(p.data));
  }
  return std::nullopt;
}

const mpv_node *asNode(const mpv_event_property &p) {
  return p.format == MPV_FORMAT_NODE && p.data ? static_cast<const mpv_node *>(p.data) : nullptr;
}

QString asString(const mpv_event_property &p) {
  if (p.format == MPV_FORMAT_STRING && p.data) {
    const char *text = *static_cast<char *const *>(p.data);
    return text ? QString::fromUtf8(text) : QString();
  }
  return {};
}

// The value of a key of a map node, or null.
const mpv_node *member(const mpv_node &map, const char *key) {
  if (map.format != MPV_FORMAT_NODE_MAP || !map.u.list) {
    return nullptr;
  }
  for (int i = 0; i < map.u.list->num; ++i) {
    if (qstrcmp(map.u.list->keys[i], key) == 0) {
      return &map.u.list->values[i];
    }
  }
  return nullptr;
}

} // namespace

quint64 MediaPlayer::tag(Reply kind, quint64 value) {
  return (quint64(kind) << 56) | (value & ValueMask);
}

// The engine plays on from the start or a seek.
void MediaPlayer::restarted() {
  const double at = enginePosition();
  restartSeen_ = true;
  anchorPosition(at);
  followPosition();
  place_.restarted();
}

void MediaPlayer::handleEvent(const mpv_event &ev) {
  const auto kind = Reply(ev.reply_userdata >> 56);
  const quint64 value = ev.reply_userdata & ValueMask;
  switch (ev.event_id) {
  case MPV_EVENT_START_FILE:
    onStartFile(static_cast<const mpv_event_start_file *>(ev.data)->playlist_entry_id);
    break;
  case MPV_EVENT_FILE_LOADED:
    place_.fileOpened();
    break;
  case MPV_EVENT_PLAYBACK_RESTART:
    if (place_.stage() < LoadAndSeek::Stage::FileOpened) {
      break;
    }
    if (held_) {
      // Its output is open by now, if it has sound: which one it is decides
      // where its level goes. The release plays on from the restarts seen till then.
      engine_->get(tag(Reply::Release, loadGeneration_), "current-ao", MPV_FORMAT_STRING);
    } else {
      restarted();
    }
    break;
  case MPV_EVENT_SEEK:
    place_.begun();
    break;
  case MPV_EVENT_END_FILE:
    onEndFile(*static_cast<const mpv_event_end_file *>(ev.data));
    break;
  case MPV_EVENT_HOOK:
    onHook(static_cast<const mpv_event_hook *>(ev.data)->id);
    break;
  case MPV_EVENT_COMMAND_REPLY:
    onCommandReply(kind, value, ev.error, static_cast<const mpv_event_command *>(ev.data)->result);
    break;
  case MPV_EVENT_GET_PROPERTY_REPLY:
  case MPV_EVENT_PROPERTY_CHANGE: {
    mpv_event_property failed{};
    const auto *pc = static_cast<const mpv_event_property *>(ev.data);
    onProperty(kind, value, ev.error >= 0 && pc ? *pc : failed);
    break;
  }
  case MPV_EVENT_AUDIO_RECONFIG:
    // The output may be a new one (the next entry of a playlist the engine
    // opened, another device): its stream opened at the server's volume. A held
    // item's is set by its release.
    if (mayUseStream_ && !held_) {
      engine_->get(tag(Reply::Output), "current-ao", MPV_FORMAT_STRING);
    }
    break;
  case MPV_EVENT_LOG_MESSAGE: {
    const auto *msg = static_cast<const mpv_event_log_message *>(ev.data);
    emit Warning(0, 0,
                 QStringLiteral("%1: %2").arg(QString::fromUtf8(msg->prefix),
                                              QString::fromUtf8(msg->text).trimmed()));
    break;
  }
  default:
    break;
  }
}

void MediaPlayer::onStartFile(qint64 id) {
  if (place_.started(id)) {
    resetItem();
  }
}

void MediaPlayer::onEndFile(const mpv_event_end_file &ef) {
  if (!place_.isEntry(ef.playlist_entry_id)) {
    return;
  }
  switch (ef.reason) {
  case MPV_END_FILE_REASON_REDIRECT:
    place_.replacedBy(ef.playlist_insert_id, ef.playlist_insert_num_entries);
    break;
  case MPV_END_FILE_REASON_EOF:
  case MPV_END_FILE_REASON_ERROR: {
    // A live stream does not end: one that does has died.
    const bool error = ef.reason == MPV_END_FILE_REASON_ERROR;
    const bool failed = error || (place_.loaded() && isLive());
    const QString why = error ? QString::fromUtf8(mpv_error_string(ef.error))
                              : QStringLiteral("The stream stopped");
    if (place_.moreOfItsOwn()) {
      if (failed) {
        skipEngineEntry(why);
      } else {
        place_.nextOfItsOwn();
        setState(PlayState::Transitioning);
      }
    } else if (failed) {
      entryFailed(why);
    } else {
      entryEnded();
    }
    break;
  }
  default:
    break; // stopped by us
  }
}

// The engine goes on to the next entry of its own playlist; the failed one is
// reported as any failed entry is.
void MediaPlayer::skipEngineEntry(const QString &why) {
  const quint64 gen = generation_;
  place_.nextOfItsOwn();
  lastError_ = why;
  emit MediaError(&media_);
  if (gen == generation_) {
    setState(PlayState::Transitioning);
  }
}

// The engine waits before it opens an entry until the hook is let go.
void MediaPlayer::onHook(quint64 id) {
  if (!hookHeld_ && place_.toCheck()) {
    hookHeld_ = true;
    hookId_ = id;
    engine_->get(tag(Reply::HookPath, quint64(place_.entry())), "path", MPV_FORMAT_STRING);
    return;
  }
  engine_->continueHook(id);
}

// Only what we may open: a playlist from the network names network media only.
void MediaPlayer::onHookPath(qint64 entry, const QString &path) {
  const bool fromNetwork = entryIndex_ < entries_.size() && entries_[entryIndex_].network;
  const AddressKind kind = classifyMediaAddress(path).kind;
  const bool refused = path.isEmpty() || kind == AddressKind::Refused ||
                       (fromNetwork && kind != AddressKind::Network);
  if (!refused) {
    hookHeld_ = false;
    engine_->continueHook(hookId_);
    return;
  }
  // The engine drops the entry before the hook is let go (on the answer), so
  // it never opens it; a command sent earlier still goes first.
  const bool current = place_.isEntry(entry) && loading();
  const bool more = current && place_.moreOfItsOwn();
  if (more) {
    command(Reply::HookRelease, 0, {"playlist-next", "force"});
  } else {
    command(Reply::HookRelease, 0, {current ? "stop" : "ignore"});
  }
  if (!current) {
    return;
  }
  const QString why = QStringLiteral("Playlist entry not allowed: %1").arg(path);
  if (more) {
    skipEngineEntry(why);
  } else {
    unloadEngine(PlaceWanted::Kept);
    entryFailed(why);
  }
}

void MediaPlayer::onCommandReply(Reply kind, quint64 value, int error, const mpv_node &result) {
  switch (kind) {
  case Reply::Load:
    if (value != loadGeneration_ || !place_.awaitingAnswer()) {
      break; // a load since replaced
    }
    if (error < 0) {
      entryFailed(QStringLiteral("The media engine refused the item"));
    } else if (const mpv_node *id = member(result, "playlist_entry_id");
               id && id->format == MPV_FORMAT_INT64) {
      place_.answered(id->u.int64);
    } else {
      place_.answered(std::nullopt); // the next entry the engine starts
    }
    break;
  case Reply::Seek:
    place_.taken(value, error >= 0);
    if (error >= 0) {
      // Taken, the engine begins it a moment later, or not at all (a stream
      // that cannot seek there): then it plays on from where it was.
      engine_->after(SeekBeginsWithinMs, [this, value] { place_.notBegunInTime(value); });
    }
    break;
  case Reply::HookRelease:
    if (hookHeld_) {
      hookHeld_ = false;
      engine_->continueHook(hookId_);
    }
    break;
  default:
    break;
  }
}

void MediaPlayer::onProperty(Reply kind, quint64 value, const mpv_event_property &pc) {
  // Answers asked for at the file's load: taken while that file is the one.
  const bool opened = place_.stage() >= LoadAndSeek::Stage::FileOpened;
  const bool forThisLoad = place_.opening(qint64(value));
  switch (kind) {
  case Reply::InfoDuration:
    if (!forThisLoad) {
      break;
    }
    [[fallthrough]];
  case Reply::Duration:
    if (const auto d = asDouble(pc); opened && d && *d > 0) {
      duration_ = *d;
    }
    break;
  case Reply::InfoFileSize:
    if (!forThisLoad) {
      break;
    }
    [[fallthrough]];
  case Reply::FileSize:
    if (const auto size = asInt64(pc); opened && size) {
      fileSize_ = *size;
    }
    break;
  case Reply::InfoTrackList:
    if (!forThisLoad) {
      break;
    }
    [[fallthrough]];
  case Reply::TrackList:
    if (const mpv_node *node = asNode(pc); opened && node) {
      readTrackList(*node);
    }
    break;
  case Reply::InfoMetadata:
    // The last answer asked for: the item is loaded.
    if (forThisLoad) {
      if (const mpv_node *node = asNode(pc)) {
        readMetadata(*node, false);
      }
      onFileLoaded();
    }
    break;
  case Reply::Metadata:
    if (const mpv_node *node = asNode(pc); place_.loaded() && node) {
      readMetadata(*node, true);
    }
    break;
  case Reply::Place:
    if (const auto t = asDouble(pc); t && place_.placeAnswered(value)) {
      anchorPosition(*t);
    }
    break;
  case Reply::PausedForCache:
    if (pc.format == MPV_FORMAT_FLAG && pc.data) {
      cacheStall_ = *static_cast<const int *>(pc.data) != 0;
      if (place_.loaded() && intent_ == Intent::Play) {
        const quint64 gen = generation_;
        setBuffering(cacheStall_);
        if (gen == generation_) {
          setState(cacheStall_ ? PlayState::Buffering : PlayState::Playing);
        }
      }
    }
    break;
  case Reply::HookPath:
    onHookPath(qint64(value), asString(pc));
    break;
  case Reply::Output:
    takeOutput(asString(pc));
    break;
  case Reply::Release:
    if (value != (loadGeneration_ & ValueMask)) {
      break;
    }
    if (held_) {
      releaseHold(asString(pc));
    }
    break;
  case Reply::LevelVolume:
    if (const auto v = asDouble(pc)) {
      queriedVolume_ = *v;
    }
    break;
  case Reply::LevelMute:
    if (value == (loadGeneration_ & ValueMask) && pc.format == MPV_FORMAT_FLAG && pc.data) {
      takeStreamLevel(queriedVolume_, *static_cast<const int *>(pc.data) != 0);
    } else {
      takeStreamLevel(-1, false);
    }
    break;
  default:
    break;
  }
}

// The media's own tags; a new stream title is a new item.
void MediaPlayer::readMetadata(const mpv_node &node, bool announce) {
  QMap<QString, QString> tags;
  QByteArray icy;
  bool hasIcy = false;
  if (node.format == MPV_FORMAT_NODE_MAP && node.u.list) {
    for (int i = 0; i < node.u.list->num; ++i) {
      const mpv_node &v = node.u.list->values[i];
      if (v.format != MPV_FORMAT_STRING) {
        continue;
      }
      const QString key = QString::fromUtf8(node.u.list->keys[i]).toLower();
      const QByteArray raw(v.u.string);
      tags.insert(key, StreamText::decode(raw));
      if (key == QLatin1String("icy-title")) {
        icy = raw;
        hasIcy = true;
      }
    }
  }
  tags_ = tags;
  const QString title = StreamText::decode(icy);
  if (!hasIcy || title == streamTitle_) {
    return;
  }
  streamTitle_ = title;
  const StreamText::SplitTitle split = StreamText::splitStreamTitle(title);
  streamItem_.clear();
  streamItem_.insert(QStringLiteral("title"), split.title);
  streamItem_.insert(QStringLiteral("artist"), split.artist);
  if (announce) {
    emit CurrentMediaItemAvailable(media_.name());
  }
}

void MediaPlayer::readTrackList(const mpv_node &node) {
  QStringList files;
  qint64 video = 0;
  if (node.format == MPV_FORMAT_NODE_ARRAY && node.u.list) {
    for (int i = 0; i < node.u.list->num; ++i) {
      const mpv_node &track = node.u.list->values[i];
      const mpv_node *type = member(track, "type");
      const mpv_node *file = member(track, "external-filename");
      const mpv_node *cover = member(track, "albumart");
      const mpv_node *id = member(track, "id");
      if (!video && type && type->format == MPV_FORMAT_STRING &&
          qstrcmp(type->u.string, "video") == 0 &&
          !(cover && cover->format == MPV_FORMAT_FLAG && cover->u.flag)) {
        video = id && id->format == MPV_FORMAT_INT64 ? id->u.int64 : 1;
      }
      if (type && type->format == MPV_FORMAT_STRING && qstrcmp(type->u.string, "sub") == 0 &&
          file && file->format == MPV_FORMAT_STRING) {
        files.append(QString::fromUtf8(file->u.string));
      }
    }
  }
  subtitleFiles_ = files;
  hasVideo_ = video != 0;
  videoTrack_ = video;
}

void MediaPlayer::onFileLoaded() {
  const quint64 gen = generation_;
  if (silent_ && hasVideo_ && engine_) {
    // Only its pictures; an item without any rests here, neither read nor decoded.
    selectVideo();
  }
  place_.loaded(hasVideo_, restartSeen_);
  setBuffering(false);
  if (gen != generation_) {
    return;
  }
  switch (intent_) {
  case Intent::Play:
    setState(cacheStall_ ? PlayState::Buffering : PlayState::Playing);
    break;
  case Intent::Pause:
    setState(PlayState::Paused);
    break;
  case Intent::Stop:
    setState(PlayState::Stopped);
    break;
  }
  if (gen != generation_ || !place_.loaded()) {
    return;
  }
  emit CurrentMediaItemAvailable(media_.name());
}
