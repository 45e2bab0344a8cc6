#include "platform/forms/DoEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

QElapsedTimer &lastRun() {
  static QElapsedTimer timer;
  return timer;
}

} // namespace

bool DoEventsDue() {
  const QElapsedTimer &t = lastRun();
  return !t.isValid() || t.elapsed() >= kDoEventsInterval;
}

bool DoEvents() {
  if (!DoEventsDue()) {
    return false;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Measured from the end of the run, so that a slow handler leaves the work its turn.
  lastRun().start();
  return true;
}
