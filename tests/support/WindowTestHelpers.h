#pragma once

#include "support/QtPrinters.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

// The mouse and the keyboard as a user works them, for window tests: events sent
// straight to a widget (ancestors see what it ignores), with no need for a display.
namespace WindowTest {

// The centre of a widget, the place a click takes by default.
inline QPointF centre(const QWidget *w) {
  return QPointF(w->width() / 2.0, w->height() / 2.0);
}

inline void mouse(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButton button,
                  Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, modifiers);
  QApplication::sendEvent(w, &e);
}

inline void mouseDown(QWidget *w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  mouse(w, QEvent::MouseButtonPress, at, button, button);
}

inline void mouseUp(QWidget *w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A move with no button held (the pointer passing over).
inline void hover(QWidget *w, QPointF at) {
  mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
inline void hover(QWidget *w) {
  hover(w, centre(w));
}

// Press and release of the left button at a point of the widget.
inline void click(QWidget *w, QPointF at) {
  mouseDown(w, at);
  mouseUp(w, at);
}
inline void click(QWidget *w) {
  click(w, centre(w));
}

// A key pressed while the widget has the keyboard; text is what it types.
inline void key(QWidget *w, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString &text = {}) {
  QKeyEvent e(QEvent::KeyPress, qtKey, modifiers, text);
  QApplication::sendEvent(w, &e);
}

// A left-button drag from a point of the widget by an offset; the cursor moves
// along, since a window drag follows the cursor on the screen.
inline void drag(QWidget *w, QPoint at, QPoint by, QPoint screenStart = {300, 300}) {
  QCursor::setPos(screenStart);
  QMouseEvent press(QEvent::MouseButtonPress, at, screenStart, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QCursor::setPos(screenStart + by);
  QMouseEvent move(QEvent::MouseMove, at + by, screenStart + by, Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, at + by, screenStart + by, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Counts the paint events a widget receives while a condition holds, for the
// life of the object.
class PaintsWhile : public QObject {
public:
  PaintsWhile(QWidget *w, std::function<bool()> condition) : condition_(std::move(condition)) {
    w->installEventFilter(this);
  }
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint && condition_()) {
      ++count;
    }
    return false;
  }

private:
  std::function<bool()> condition_;
};

// Lets posted events run, the deferred deletes of unloaded windows included.
inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int ms) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

} // namespace WindowTest
