#pragma once

#include <QObject>
#include <QTimer>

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

signals:
  void Tick();

private:
  void apply();

  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = false;
  bool held_ = false;
};
