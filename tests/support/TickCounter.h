#pragma once

#include <QObject>
#include <QTimer>

// A timer of the user-interface thread that counts its ticks while it lives: a test
// that waits for work on that thread sees from the count whether the events ran
// meanwhile.
class TickCounter {
public:
  explicit TickCounter(int intervalMs = 50) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
    timer_.start(intervalMs);
  }
  int ticks() const { return ticks_; }
  void stop() { timer_.stop(); }

private:
  QTimer timer_;
  int ticks_ = 0;
};
