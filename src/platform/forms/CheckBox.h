#pragma once

#include "platform/forms/ControlFocus.h"

#include <QCheckBox>

// A check box holding 0 (clear) or 1 (ticked); Click follows every change of Value.
class CheckBox : public QCheckBox, public FocusReporter {
  Q_OBJECT
public:
  explicit CheckBox(QWidget *parent = nullptr, const QString &name = {});

  int Value() const { return isChecked() ? 1 : 0; }
  void setValue(int v) { setChecked(v == 1); }
  QString Caption() const { return text(); }
  void setCaption(const QString &c) { setText(c); }

  void reportFocus(bool entered) override;

signals:
  void Click();
  void GotFocus();
  void LostFocus();

protected:
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
};
