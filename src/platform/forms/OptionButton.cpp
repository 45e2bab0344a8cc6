#include "platform/forms/OptionButton.h"

#include "platform/forms/EventGuard.h"

OptionButton::OptionButton(QWidget *parent, const QString &name) : QRadioButton(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) {
      EventGuard::run([this] { emit Click(); });
    }
  });
}

void OptionButton::focusInEvent(QFocusEvent *e) {
  QRadioButton::focusInEvent(e);
  EventGuard::run([this] { emit GotFocus(); });
}

void OptionButton::focusOutEvent(QFocusEvent *e) {
  QRadioButton::focusOutEvent(e);
  EventGuard::run([this] { emit LostFocus(); });
}
