#pragma once

#include "platform/forms/ControlFocus.h"

#include <QWidget>

// Base of the drawn controls: a plain widget that reports the mouse, keyboard and
// focus events of the forms runtime (entered and left as ControlFocus decides).
// Positions are client pixels of the parent.
// Mouse buttons: 1 left, 2 right, 4 middle; shift state: 1 Shift, 2 Ctrl, 4 Alt.
class Control : public QWidget, public FocusReporter {
  Q_OBJECT
public:
  explicit Control(QWidget *parent = nullptr, const QString &name = {});

  bool Enabled() const { return isEnabled(); }
  void setEnabled(bool on) { QWidget::setEnabled(on); }
  bool Visible() const { return !isHidden(); }
  void setVisible(bool on) override { QWidget::setVisible(on); }
  QString ToolTipText() const { return toolTip(); }
  void setToolTipText(const QString &text) { setToolTip(text); }
  void Move(int left, int top) { move(left, top); }
  void Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

  static int buttonCode(Qt::MouseButton b);
  // The buttons held, as a sum of the codes above.
  static int buttonsCode(Qt::MouseButtons b);
  static int shiftCode(Qt::KeyboardModifiers m);

  void reportFocus(bool entered) override;

signals:
  void Click();
  void DblClick();
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
  void GotFocus();
  void LostFocus();
  // A handler may set KeyCode to 0 to swallow the key.
  void KeyDown(int &KeyCode, int Shift);

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  bool pressedInside_ = false;
};
