#pragma once

#include <Qt>

class QWidget;

// A control that reports GotFocus and LostFocus: ControlFocus tells it when.
class FocusReporter {
public:
  // Emits GotFocus (entered) or LostFocus.
  virtual void reportFocus(bool entered) = 0;

protected:
  ~FocusReporter() = default;
};

// Decides when a control is entered and left, from the focus events its widget gets.
// A control is left only when the focus moves on inside its window (to another control,
// or to none while the window stays active). The window's deactivation (another window
// of the program, another program, another desktop, the window hidden) and a popup menu
// neither leave nor enter it: it keeps its text, selection and caret. The focus that
// code moves while the window is inactive reaches the new control only when the window
// is active again: the control last entered is told then that it was left, once, just
// before the new one is entered.
namespace ControlFocus {

// The control's widget (a text box's, not its editor's) got the focus.
void focusIn(QWidget *control, FocusReporter *reporter);
// ... and lost it, for that reason.
void focusOut(QWidget *control, FocusReporter *reporter, Qt::FocusReason reason);

} // namespace ControlFocus
