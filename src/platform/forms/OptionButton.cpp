#include "platform/forms/OptionButton.h"

#include "platform/forms/EventGuard.h"

#include <QEvent>
#include <QFocusEvent>

#include <algorithm>

OptionButton::OptionButton(QWidget *parent, const QString &name) : QRadioButton(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  placeGroupTabStop();
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    placeGroupTabStop();
    if (on) {
      EventGuard::run([this] { emit Click(); });
    }
  });
}

bool OptionButton::event(QEvent *e) {
  const bool done = QRadioButton::event(e);
  // Qt makes the button that takes the focus its group's Tab stop; it stays with the
  // chosen one.
  if (e->type() == QEvent::FocusIn) {
    placeGroupTabStop();
  }
  return done;
}

void OptionButton::reportFocus(bool entered) {
  if (entered) {
    emit GotFocus();
  } else {
    emit LostFocus();
  }
}

void OptionButton::focusInEvent(QFocusEvent *e) {
  QRadioButton::focusInEvent(e);
  ControlFocus::focusIn(this, this);
}

void OptionButton::focusOutEvent(QFocusEvent *e) {
  QRadioButton::focusOutEvent(e);
  ControlFocus::focusOut(this, this, e->reason());
}

void OptionButton::placeGroupTabStop() {
  if (parentWidget() == nullptr) {
    return;
  }
  // Qt's arrow keys move among the container's auto-exclusive buttons whatever their
  // focus policy, and choose the one reached when the one left was chosen.
  QList<OptionButton *> group;
  for (OptionButton *b : parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly)) {
    if (b->autoExclusive() && b->focusPolicy() != Qt::NoFocus) {
      group << b;
    }
  }
  const bool chosen = std::any_of(group.cbegin(), group.cend(),
                                  [](const OptionButton *b) { return b->isChecked(); });
  for (OptionButton *b : group) {
    const bool stop = !chosen || b->isChecked();
    b->setFocusPolicy(
        Qt::FocusPolicy(stop ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus));
  }
}
