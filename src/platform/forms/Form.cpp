#include "platform/forms/Form.h"

#include "platform/forms/Control.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QThread>

namespace {
QList<Form *> &loadedList() {
  static QList<Form *> list;
  return list;
}
bool &endWhenLast() {
  static bool on = false;
  return on;
}
// Ends the running event loops; with none running there is nothing to end (asking
// anyway would make the next loop return at once).
void endEventLoops() {
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(0);
  }
}
} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
}

Form::~Form() {
  loadedList().removeAll(this);
}

void Form::Load() {
  if (loaded_) {
    return;
  }
  loaded_ = true;
  loadedList().append(this);
  Form_Load();
}

void Form::Show(int mode) {
  if (mode != Modal) {
    show();
    raise();
    activateWindow();
    return;
  }
  QPointer<Form> self(this);
  const Qt::WindowModality before = windowModality();
  if (isVisible()) {
    hide();
  }
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  connect(this, &Form::Hidden, &loop, &QEventLoop::quit);
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  show();
  raise();
  activateWindow();
  loop.exec(QEventLoop::DialogExec);
  if (self) {
    self->setWindowModality(before);
  }
}

void Form::Hide() {
  hide();
}

bool Form::Unload() {
  if (!loaded_) {
    return true;
  }
  int cancel = 0;
  Form_QueryUnload(cancel);
  if (cancel == 0) {
    Form_Unload(cancel);
  }
  if (cancel != 0) {
    return false;
  }
  loaded_ = false;
  loadedList().removeAll(this);
  forget();
  hide();
  deleteLater();
  if (loadedList().isEmpty() && endWhenLast()) {
    endEventLoops();
  }
  return true;
}

int Form::Left() const {
  return x() * Twips::perPixelX();
}
int Form::Top() const {
  return y() * Twips::perPixelY();
}
int Form::Width() const {
  return width() * Twips::perPixelX();
}
int Form::Height() const {
  return height() * Twips::perPixelY();
}
void Form::setLeft(int twips) {
  move(twips / Twips::perPixelX(), y());
}
void Form::setTop(int twips) {
  move(x(), twips / Twips::perPixelY());
}
void Form::setWidth(int twips) {
  resize(twips / Twips::perPixelX(), height());
}
void Form::setHeight(int twips) {
  resize(width(), twips / Twips::perPixelY());
}

void Form::Move(int left, int top, int w, int h) {
  move(left / Twips::perPixelX(), top / Twips::perPixelY());
  if (w >= 0 || h >= 0) {
    resize(w >= 0 ? w / Twips::perPixelX() : width(), h >= 0 ? h / Twips::perPixelY() : height());
  }
}

int Form::WindowState() const {
  if (isMinimized()) {
    return Minimized;
  }
  if (isMaximized()) {
    return Maximized;
  }
  return Normal;
}

void Form::setWindowState(int state) {
  switch (state) {
  case Minimized:
    showMinimized();
    break;
  case Maximized:
    showMaximized();
    break;
  default:
    if (isVisible()) {
      showNormal();
    } else {
      QWidget::setWindowState(Qt::WindowNoState);
    }
    break;
  }
}

QList<Form *> Form::loadedForms() {
  return loadedList();
}

void Form::setEndWhenLastUnloaded(bool on) {
  endWhenLast() = on;
}

void Form::End() {
  const QList<Form *> forms = loadedList();
  loadedList().clear();
  for (Form *f : forms) {
    f->loaded_ = false;
    f->forget();
    f->hide();
    f->deleteLater();
  }
  endEventLoops();
}

bool Form::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate) {
    Form_Activate();
  }
  return QWidget::event(e);
}

void Form::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (loaded_) {
    Form_Resize();
  }
}

void Form::hideEvent(QHideEvent *e) {
  QWidget::hideEvent(e);
  emit Hidden();
}

void Form::closeEvent(QCloseEvent *e) {
  // Closing a window from outside (the window manager) unloads it.
  e->ignore();
  Unload();
}

void Form::keyPressEvent(QKeyEvent *e) {
  const int original = Keys::fromQt(e->key());
  int code = original;
  Form_KeyDown(code, Control::shiftCode(e->modifiers()));
  if (original != 0 && code == 0) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}
