#include "platform/forms/CheckBox.h"

CheckBox::CheckBox(QWidget *parent, const QString &name) : QCheckBox(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

void CheckBox::focusInEvent(QFocusEvent *e) {
  QCheckBox::focusInEvent(e);
  emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent *e) {
  QCheckBox::focusOutEvent(e);
  emit LostFocus();
}
