#include "shell/KeyPreview.h"

#include "core/Module_Geral.h"
#include "platform/forms/Control.h"
#include "platform/forms/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <exception>

namespace {

// Runs a handler; a failure shows the standard error message instead of leaving
// through the event loop.
template <class F> void guarded(F &&f) {
  try {
    f();
  } catch (const std::exception &e) {
    Module_Geral::Mostrar_Mensagem("Error",
                                   Module_Geral::Texto_Erro(0, QString::fromUtf8(e.what())));
  } catch (...) {
    Module_Geral::Mostrar_Mensagem("Error", Module_Geral::Texto_Erro(0, QString()));
  }
}

} // namespace

KeyPreview::KeyPreview(QWidget *window, KeyDown keyDown, KeyPress keyPress)
    : QObject(window), window_(window), keyDown_(std::move(keyDown)),
      keyPress_(std::move(keyPress)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) {
    return false;
  }
  auto *w = static_cast<QWidget *>(watched);
  // A key not taken by a control travels up to its containers: only the first
  // delivery, to the control with the focus (or the window itself), is previewed.
  QWidget *focus = QApplication::focusWidget();
  if (w->window() != window_ || (focus ? w != focus : w != window_)) {
    return false;
  }
  auto *k = static_cast<QKeyEvent *>(e);
  const int original = Keys::fromQt(k->key());
  int code = original;
  guarded([&] { keyDown_(code, Control::shiftCode(k->modifiers())); });
  if (original != 0 && code == 0) {
    return true;
  }
  if (!k->text().isEmpty()) {
    const int before = k->text().at(0).unicode();
    int ascii = before;
    guarded([&] { keyPress_(ascii); });
    if (before != 0 && ascii == 0) {
      return true;
    }
  }
  return false;
}
