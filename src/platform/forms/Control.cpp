/*
 * Turns Qt's mouse, key and focus events into the control's own signals, with buttons and
 * modifiers as bit sums. Mouse and key signals go out through EventGuard, so a handler that throws
 * does not stop the rest of the event. A left click gives MouseDown, MouseUp, Click; a
 * double-click goes on with DblClick, MouseDown, MouseUp. Focus events go to ControlFocus, which
 * calls reportFocus when the control counts as entered or left.
 */
#include "platform/forms/Control.h"

#include "platform/forms/EventGuard.h"
#include "platform/forms/Keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

Control::Control(QWidget *parent, const QString &name) : QWidget(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  // Without tracking, Qt sends moves only while a button is held; with it MouseMove also comes
  // with Button 0.
  setMouseTracking(true);
}

int Control::buttonCode(Qt::MouseButton b) {
  switch (b) {
  case Qt::LeftButton:
    return 1;
  case Qt::RightButton:
    return 2;
  case Qt::MiddleButton:
    return 4;
  default:
    return 0;
  }
}

int Control::buttonsCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

int Control::shiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

void Control::mousePressEvent(QMouseEvent *e) {
  // Pressing another button while the left one is held clears this, so no Click follows.
  pressedInside_ = e->button() == Qt::LeftButton;
  const QPointF p = e->position();
  EventGuard::run(
      [&] { emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y()); });
}

void Control::mouseMoveEvent(QMouseEvent *e) {
  const int button = Control::buttonsCode(e->buttons());
  const QPointF p = e->position();
  EventGuard::run([&] { emit MouseMove(button, shiftCode(e->modifiers()), p.x(), p.y()); });
}

void Control::mouseReleaseEvent(QMouseEvent *e) {
  const QPointF p = e->position();
  EventGuard::run(
      [&] { emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y()); });
  if (e->button() == Qt::LeftButton && pressedInside_ && rect().contains(p.toPoint())) {
    pressedInside_ = false;
    EventGuard::run([this] { emit Click(); });
  }
}

void Control::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) {
    EventGuard::run([this] { emit DblClick(); });
  }
  mousePressEvent(e);
  // A double-click ends with a release and no second click.
  pressedInside_ = false;
}

void Control::reportFocus(bool entered) {
  if (entered) {
    emit GotFocus();
  } else {
    emit LostFocus();
  }
}

void Control::focusInEvent(QFocusEvent *e) {
  QWidget::focusInEvent(e);
  ControlFocus::focusIn(this, this);
}

void Control::focusOutEvent(QFocusEvent *e) {
  QWidget::focusOutEvent(e);
  ControlFocus::focusOut(this, this, e->reason());
}

void Control::keyPressEvent(QKeyEvent *e) {
  const int original = Keys::fromQt(e->key());
  int code = original;
  EventGuard::run([&] { emit KeyDown(code, shiftCode(e->modifiers())); });
  // A key whose code was 0 from the start does not count as swallowed and still reaches QWidget.
  if (original != 0 && code == 0) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}
