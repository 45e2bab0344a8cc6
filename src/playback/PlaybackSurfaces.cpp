/*
 * Keeps a process-wide list of surfaces, sorted by kind, and runs work over it. add and remove
 * tell the one listener when the list really changed, and PlaybackSurface's destructor calls
 * remove, so no destroyed surface stays listed. Nothing here locks, so all calls belong on one
 * thread.
 */
#include "playback/PlaybackSurfaces.h"

#include "platform/player/MediaPlayer.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

QList<PlaybackSurface *> &registry() {
  static QList<PlaybackSurface *> list;
  return list;
}

std::function<void()> &changeListener() {
  static std::function<void()> listener;
  return listener;
}

void changed() {
  if (changeListener()) {
    changeListener()();
  }
}

} // namespace

PlaybackSurface::~PlaybackSurface() {
  // The entry goes before the listener runs, so a listener walking the list does not meet this
  // half-destroyed object.
  PlaybackSurfaces::remove(this);
}

namespace PlaybackSurfaces {

void add(PlaybackSurface *surface) {
  if (!surface || registry().contains(surface)) {
    return;
  }
  // After the last surface of the same or an earlier kind.
  auto &list = registry();
  // Strictly greater, so a second PopUp goes behind the first PopUp and before a VideoWindow.
  const auto at = std::find_if(list.begin(), list.end(), [surface](PlaybackSurface *s) {
    return s->surfaceKind() > surface->surfaceKind();
  });
  list.insert(at, surface);
  changed();
}

void remove(PlaybackSurface *surface) {
  if (registry().removeAll(surface) > 0) {
    changed();
  }
}

QList<PlaybackSurface *> all() {
  return registry();
}

void forEach(const std::function<void(PlaybackSurface &)> &f) {
  // A copy: a surface may go while another is written.
  const QList<PlaybackSurface *> list = registry();
  for (PlaybackSurface *s : list) {
    // Looked up in the live list, as the copy may still point to a surface destroyed during an
    // earlier turn.
    if (!registry().contains(s)) {
      continue;
    }
    try {
      f(*s);
    } catch (const std::exception &e) {
      qWarning() << "Playback surface:" << e.what();
    } catch (...) {
      qWarning() << "Playback surface: unknown failure";
    }
  }
}

QList<MediaPlayer *> mirrorPlayers() {
  QList<MediaPlayer *> players;
  for (PlaybackSurface *s : registry()) {
    if (MediaPlayer *p = s->mirrorPlayer()) {
      players.append(p);
    }
  }
  return players;
}

void setChangeListener(std::function<void()> listener) {
  changeListener() = std::move(listener);
}

void muteMirrors() {
  for (MediaPlayer *p : mirrorPlayers()) {
    p->settings()->setMute(true);
  }
}

} // namespace PlaybackSurfaces
