// Volume and mute: on the sound server's stream where the output is one, else
// on the engine's own volume.
#include "platform/player/MediaPlayer.h"

#include "platform/player/EnginePort.h"
#include "platform/player/StreamLevelWatch.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>

// What was chosen last: the program's, or a mixer's once it is known.
int PlayerSettings::volume() const {
  return player_->volume_;
}

void PlayerSettings::setVolume(int volume) {
  player_->volume_ = std::clamp(volume, 0, 100);
  player_->applyVolume();
}

bool PlayerSettings::mute() const {
  return player_->mute_;
}

void PlayerSettings::setMute(bool on) {
  player_->mute_ = on;
  player_->applyVolume();
}

// The choice to the sound: the sound server's stream when the output is one
// (heard at once, the engine's full buffer included, and what the desktop's
// mixer shows), else the engine's own volume and mute. While an item waits for
// its stream, its release gives it the choice.
void MediaPlayer::applyVolume() {
  if (!engine_) {
    return;
  }
  if (!streamVolume_) {
    setEngineLevel(volume_, mute_);
  } else if (!held_) {
    sendStreamLevel(false);
  }
}

void MediaPlayer::setEngineLevel(int volume, bool mute) {
  if (volume != engineVolume_) {
    engineVolume_ = volume;
    double v = volume;
    engine_->set("volume", MPV_FORMAT_DOUBLE, &v);
  }
  if (mute != engineMute_) {
    engineMute_ = mute;
    int flag = mute ? 1 : 0;
    engine_->set("mute", MPV_FORMAT_FLAG, &flag);
  }
}

// The stream's volume and mute, those it has already left out unless `always`.
// A volume above the stream's scale (a mixer's) is refused by the engine, and the
// stream keeps it.
void MediaPlayer::sendStreamLevel(bool always) {
  if (always || volume_ != streamVolumeSet_) {
    streamVolumeSet_ = volume_;
    double v = volume_;
    ++levelSets_;
    engine_->set("ao-volume", MPV_FORMAT_DOUBLE, &v);
  }
  if (always || mute_ != streamMuteSet_) {
    streamMuteSet_ = mute_;
    int flag = mute_ ? 1 : 0;
    ++levelSets_;
    engine_->set("ao-mute", MPV_FORMAT_FLAG, &flag);
  }
}

// The output the engine has opened: the sound server's stream takes the choice,
// and the engine's own volume stays full and its mute off; any other output
// takes the engine's. No output open (an item without sound): as it was.
void MediaPlayer::takeOutput(const QString &output) {
  if (!engine_) {
    return;
  }
  if (output == QLatin1String("pulse")) {
    streamVolume_ = true;
  } else if (!output.isEmpty()) {
    streamVolume_ = false;
  }
  if (!streamVolume_) {
    setEngineLevel(volume_, mute_);
    return;
  }
  setEngineLevel(100, false);
  // A new stream has the level the server remembered for the program.
  sendStreamLevel(true);
  if (output.isEmpty()) {
    return;
  }
  if (StreamLevelWatch *watch = StreamLevelWatch::ensureConnected(); watch && !watching_) {
    watching_ = true;
    connect(watch, &StreamLevelWatch::streamChanged, this, &MediaPlayer::queryStreamLevel);
  }
}

// The item's output is open and it is ready to play: the stream gets the choice
// before the item's first sound, in the engine's order of requests.
void MediaPlayer::releaseHold(const QString &output) {
  held_ = false;
  takeOutput(output);
  restarted();
  if (intent_ == Intent::Play) {
    setPause(false);
  }
}

// A stream changed at the server: its level is asked of the engine, behind the
// levels sent to it, so that the answer is the stream's level after them.
void MediaPlayer::queryStreamLevel() {
  if (!engine_ || !streamVolume_ || held_) {
    return;
  }
  if (levelQuery_) {
    levelQueryAgain_ = true;
    return;
  }
  levelQuery_ = true;
  levelQueryAgain_ = false;
  levelQueryAt_ = levelSets_;
  queriedVolume_ = -1;
  engine_->get(tag(Reply::LevelVolume, loadGeneration_), "ao-volume", MPV_FORMAT_DOUBLE);
  engine_->get(tag(Reply::LevelMute, loadGeneration_), "ao-mute", MPV_FORMAT_FLAG);
}

// The level the stream has, read after every level sent before the query: one
// that differs from the choice was set outside the program, and is the choice now.
// A query that a level sent since has crossed, or a further report, asks again.
void MediaPlayer::takeStreamLevel(double volume, bool mute) {
  levelQuery_ = false;
  const bool crossed = levelSets_ != levelQueryAt_ || held_;
  if (!crossed && volume >= 0) {
    const int v = int(std::lround(volume));
    streamVolumeSet_ = v;
    streamMuteSet_ = mute;
    if (v != volume_ || mute != mute_) {
      volume_ = v;
      mute_ = mute;
      emit StreamLevelChange(v, mute);
    }
  }
  if (crossed || levelQueryAgain_) {
    queryStreamLevel();
  }
}
