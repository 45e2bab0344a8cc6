#include "platform/forms/Form.h"

#include "platform/forms/Control.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/forms/X11InitialState.h"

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

// Shows each key typed in a window with KeyPreview to the window first: it sees
// every key event of the application and, for a control of such a window, runs
// the window's Form_KeyDown; unless the window swallows the key, it then delivers
// the key to the control itself, marked, so that neither this filter nor the
// window's own key handler sees it again on its way up to the window.
class KeyPreviewFilter : public QObject {
public:
  static KeyPreviewFilter *instance() {
    static KeyPreviewFilter *filter = [] {
      auto *f = new KeyPreviewFilter(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(f);
      return f;
    }();
    return filter;
  }
  // The key event now delivered after its preview, if any.
  static const QEvent *&delivering() {
    static const QEvent *e = nullptr;
    return e;
  }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() != QEvent::KeyPress || e == delivering() || !watched->isWidgetType()) {
      return false;
    }
    auto *w = static_cast<QWidget *>(watched);
    auto *form = qobject_cast<Form *>(w->window());
    if (form == nullptr || form == w || !form->KeyPreview()) {
      return false;
    }
    auto *k = static_cast<QKeyEvent *>(e);
    if (form->keyDown(k->key(), k->modifiers())) {
      e->accept();
      return true;
    }
    const QEvent *outer = delivering();
    delivering() = e;
    QCoreApplication::sendEvent(w, e);
    delivering() = outer;
    e->accept();
    return true;
  }

private:
  using QObject::QObject;
};

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A click on a picture, a label or the window's ground leaves the focus where it is;
  // only a control that takes the focus takes it from a click.
  setFocusPolicy(Qt::TabFocus);
}

Form::~Form() {
  loadedList().removeAll(this);
  if (modalWait_ != nullptr) {
    modalWait_->quit();
  }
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
    showOnTop();
    return;
  }
  QPointer<Form> self(this);
  const Qt::WindowModality before = windowModality();
  if (isVisible()) {
    hide();
  }
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  modalWait_ = &loop;
  showOnTop();
  loop.exec(QEventLoop::DialogExec);
  if (self) {
    self->modalWait_ = nullptr;
    self->setWindowModality(before);
  }
}

void Form::showOnTop() {
  // A window the desktop minimised is still shown for Qt, which maps it again only when
  // it leaves the minimised state.
  if (isMinimized()) {
    QWidget::setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  // Not iconic, also when the window manager brought back a window the program had
  // minimised: whatever state it was left in, it comes up normal.
  X11InitialState::setNormal(this);
  show();
  raise();
  activateWindow();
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

void Form::setKeyPreview(bool on) {
  keyPreview_ = on;
  if (on) {
    KeyPreviewFilter::instance();
  }
}

bool Form::keyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
  const int original = Keys::fromQt(qtKey);
  int code = original;
  EventGuard::run([&] { Form_KeyDown(code, Control::shiftCode(modifiers)); });
  return original != 0 && code == 0;
}

bool Form::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate) {
    EventGuard::run([this] { Form_Activate(); });
  }
  return QWidget::event(e);
}

void Form::changeEvent(QEvent *e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && modalWait_ != nullptr && isMinimized()) {
    // A modal window is not left minimised: the rest of the program waits on it, and a
    // window without a task-bar entry would have no way back. Once the state change is
    // through, and unless the window closed meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (modalWait_ != nullptr && isVisible() && isMinimized()) {
            showOnTop();
          }
        },
        Qt::QueuedConnection);
  }
}

void Form::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (loaded_) {
    // A layout that meets a missing part stops there; the parts placed stay placed.
    EventGuard::run([this] { Form_Resize(); }, EventGuard::Context::Layout);
  }
}

void Form::hideEvent(QHideEvent *e) {
  QWidget::hideEvent(e);
  // The window closed; a minimise by the desktop hides it too, spontaneously, and
  // leaves it open.
  if (!e->spontaneous() && modalWait_ != nullptr) {
    modalWait_->quit();
  }
}

void Form::closeEvent(QCloseEvent *e) {
  // The program never closes its windows this way (Hide and Unload do not come
  // here): the request is from outside and the window decides what it means, unless
  // it is unloaded already or goes with the program's end.
  e->ignore();
  if (loaded_) {
    EventGuard::run([this] { closeRequested(); });
  }
}

void Form::keyPressEvent(QKeyEvent *e) {
  // A key a control ignored after the window previewed it was seen already.
  const bool seen = e == KeyPreviewFilter::delivering();
  if (!seen && keyDown(e->key(), e->modifiers())) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}
