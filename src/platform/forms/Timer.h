#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A timer control: fires Tick every Interval milliseconds while Enabled; an
// interval of 0 keeps it silent.
class Timer : public QObject {
  Q_OBJECT
public:
  explicit Timer(QObject *parent = nullptr, const QString &name = {});

  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  // A held timer keeps Enabled and Interval but does not fire until it is let go.
  bool Held() const { return held_; }
  void setHeld(bool on);
  // A paced timer skips the ticks that would change nothing: the pace names
  // the milliseconds until what its handler shows would next change, or a
  // negative number when it cannot tell; it never fires sooner than the interval.
  void setPace(std::function<int()> pace);
  // Something shown changed from outside: the next tick comes one interval
  // from now, whatever the pace said.
  void nudge();

signals:
  void Tick();

private:
  void apply();
  int nextWait() const;

  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = false;
  bool held_ = false;
  std::function<int()> pace_;
};
