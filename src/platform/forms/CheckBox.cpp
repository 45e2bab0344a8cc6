#include "platform/forms/CheckBox.h"

#include "platform/forms/EventGuard.h"

CheckBox::CheckBox(QWidget *parent, const QString &name) : QCheckBox(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  connect(this, &QCheckBox::toggled, this, [this] { EventGuard::run([this] { emit Click(); }); });
}

void CheckBox::focusInEvent(QFocusEvent *e) {
  QCheckBox::focusInEvent(e);
  EventGuard::run([this] { emit GotFocus(); });
}

void CheckBox::focusOutEvent(QFocusEvent *e) {
  QCheckBox::focusOutEvent(e);
  EventGuard::run([this] { emit LostFocus(); });
}
