#pragma once

#include <QCursor>
#include <QGuiApplication>

// Small pieces the playback windows' handlers share.
namespace HandlerSteps {

// Runs one step; a failing step has no effect and the next one runs.
template <class F> void step(F &&f) {
  try {
    f();
  } catch (...) {
  }
}

// The hourglass while it lives.
class Hourglass {
public:
  Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass &) = delete;
  Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace HandlerSteps
