#include "platform/system/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// Holds back the deferred deletions that come due while a wait is open.
class DeletionHold : public QObject {
public:
  void release() {
    const QList<QPointer<QObject>> held = std::exchange(held_, {});
    for (const QPointer<QObject> &object : held) {
      if (object) {
        // Due once control is back in the loop that runs the caller.
        QCoreApplication::postEvent(object, new QDeferredDeleteEvent());
      }
    }
  }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() != QEvent::DeferredDelete) {
      return false;
    }
    if (!held_.contains(watched)) {
      held_.append(watched);
    }
    return true;
  }

private:
  QList<QPointer<QObject>> held_;
};

int openWaits = 0;

DeletionHold &hold() {
  static DeletionHold *h = new DeletionHold;
  return *h;
}

} // namespace

bool EventPump::onUserInterfaceThread() {
  const QCoreApplication *app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

EventPump::EventPump() : active_(onUserInterfaceThread()) {
  if (active_ && openWaits++ == 0) {
    QCoreApplication::instance()->installEventFilter(&hold());
  }
}

EventPump::~EventPump() {
  if (active_ && --openWaits == 0) {
    if (QCoreApplication *app = QCoreApplication::instance()) {
      app->removeEventFilter(&hold());
    }
    hold().release();
  }
}

bool EventPump::waitFor(const std::function<bool()> &step) {
  if (!active_) {
    while (!step()) {
    }
    return true;
  }
  bool finished = false;
  QEventLoop loop;
  QTimer stepper; // every turn of whichever loop runs: this one, or one nested in it
  stepper.setInterval(0);
  QObject::connect(&stepper, &QTimer::timeout, &loop, [&] {
    if (step()) {
      finished = true;
      stepper.stop();
      loop.quit();
    }
  });
  if (step()) {
    return true;
  }
  stepper.start();
  loop.exec(); // returns at once, or early, when the program is ending
  stepper.stop();
  return finished;
}

bool EventPump::run() {
  if (lastTurn_.isValid() && lastTurn_.elapsed() < Interval) {
    return true;
  }
  return runNow();
}

bool EventPump::runNow() {
  if (!active_) {
    return true;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // A loop of one turn tells whether the program is ending: once its event loops
  // were told to exit, a new loop returns at once, before its own timer quits it.
  QEventLoop turn;
  bool ownQuit = false;
  QTimer::singleShot(0, &turn, [&] {
    ownQuit = true;
    turn.quit();
  });
  turn.exec();
  lastTurn_.start();
  return ownQuit;
}
