#pragma once

#include "platform/forms/ControlFocus.h"

#include <QRadioButton>

// An option button: one of the option buttons of its container is chosen at a time.
// Click follows each time it becomes the chosen one, by the user or by setValue.
// The option buttons of a container are one group: Tab stops only at the chosen one
// (at each while none is chosen), the arrow keys move to the next one and choose it,
// and a click chooses.
class OptionButton : public QRadioButton, public FocusReporter {
  Q_OBJECT
public:
  explicit OptionButton(QWidget *parent = nullptr, const QString &name = {});

  bool Value() const { return isChecked(); }
  void setValue(bool on) { setChecked(on); }
  QString Caption() const { return text(); }
  void setCaption(const QString &c) { setText(c); }

  void reportFocus(bool entered) override;

signals:
  void Click();
  void GotFocus();
  void LostFocus();

protected:
  bool event(QEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;

private:
  // Gives the group's Tab stop to its chosen button.
  void placeGroupTabStop();
};
