#include "platform/forms/Timer.h"

#include "platform/forms/EventGuard.h"

Timer::Timer(QObject *parent, const QString &name) : QObject(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { EventGuard::run([this] { emit Tick(); }); });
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
    timer_.start(interval_); // restarts the count, as setting the control does
  } else {
    timer_.stop();
  }
}
