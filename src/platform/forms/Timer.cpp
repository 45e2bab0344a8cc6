/*
 * Drives Tick from one QTimer, which runs only while the timer is enabled, not held and has an
 * interval above 0. Changes to those go through apply, which restarts the count.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/EventGuard.h"

#include <algorithm>

Timer::Timer(QObject *parent, const QString &name) : QObject(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    EventGuard::run([this] { emit Tick(); });
    // Tested after Tick because the handler may have stopped the timer, and start would revive it.
    if (pace_ && timer_.isActive()) {
      timer_.start(nextWait());
    }
  });
}

void Timer::setPace(std::function<int()> pace) {
  pace_ = std::move(pace);
  apply();
}

void Timer::nudge() {
  if (timer_.isActive() && timer_.remainingTime() > interval_) {
    timer_.start(interval_);
  }
}

int Timer::nextWait() const {
  // A second at most between ticks, so that nothing waits long on a wrong guess.
  constexpr int longest = 1000;
  const int wait = pace_ ? pace_() : -1;
  // With an interval of 100, a pace of 30 waits 100 and one of 5000 waits 1000; an interval of
  // 2000 lifts the upper bound to 2000.
  return wait < 0 ? interval_ : std::clamp(wait, interval_, std::max(interval_, longest));
}

void Timer::setInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  apply();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  apply();
}

void Timer::setHeld(bool on) {
  if (held_ != on) {
    held_ = on;
    apply();
  }
}

void Timer::apply() {
  if (enabled_ && interval_ > 0 && !held_) {
    timer_.start(nextWait()); // restarts the count, as setting the control does
  } else {
    timer_.stop();
  }
}
