/*
 * Sets the held state of the position timer from window visibility. Show, Hide and
 * WindowStateChange events and changes of the surface list all lead to refresh, which asks
 * anyOnScreen and updates the timer.
 */
#include "playback/PositionHold.h"

#include "playback/HandlerSteps.h"
#include "playback/PlaybackSurfaces.h"
#include "shell/Form_Principal.h"

#include <QEvent>
#include <QWidget>

namespace {

bool onScreen(const QWidget *w) {
  return w && w->isVisible() && !w->isMinimized();
}

} // namespace

PositionHold::PositionHold(Form_Principal *main) : main_(main) {
  watch(main);
  PlaybackSurfaces::setChangeListener([this] { refresh(); });
  refresh();
}

PositionHold::~PositionHold() {
  PlaybackSurfaces::setChangeListener({});
}

void PositionHold::watch(QWidget *window) {
  // A destroyed window leaves a null QPointer, so a new window at the same address still gets its
  // filter.
  if (window && !watched_.contains(window)) {
    watched_.append(window);
    window->installEventFilter(this);
  }
}

bool PositionHold::anyOnScreen() {
  if (onScreen(main_)) {
    return true;
  }
  bool shown = false;
  // The loop has no early exit, since each surface's window must get its filter.
  for (PlaybackSurface *s : PlaybackSurfaces::all()) {
    QWidget *window = s->surfaceWindow();
    watch(window);
    shown = shown || onScreen(window);
  }
  return shown;
}

void PositionHold::refresh() {
  if (refreshing_) {
    return;
  }
  // Showing or hiding a watched window inside the calls below would lead back here through
  // eventFilter.
  refreshing_ = true;
  Timer *timer = main_->Timer_Slider_Video;
  const bool wasHeld = timer->Held();
  const bool held = !anyOnScreen();
  timer->setHeld(held);
  // Back on screen: the current time at once, not a tick later.
  if (wasHeld && !held && timer->Enabled()) {
    HandlerSteps::step([this] { main_->Timer_Slider_Video_Timer(); });
  }
  refreshing_ = false;
}

bool PositionHold::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::Show:
  case QEvent::Hide:
  case QEvent::WindowStateChange:
    refresh();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
