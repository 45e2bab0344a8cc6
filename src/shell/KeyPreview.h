#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Key preview for one window: every key pressed while a control of the window has
// the focus is shown to the window's handlers before that control sees it. KeyDown
// gets the key code and shift state, then KeyPress the typed character, if any;
// either handler swallows the key by setting its argument to 0. A failure inside a
// handler shows the standard error message and the key goes on.
class KeyPreview : public QObject {
public:
  using KeyDown = std::function<void(int &KeyCode, int Shift)>;
  using KeyPress = std::function<void(int &KeyAscii)>;

  KeyPreview(QWidget *window, KeyDown keyDown, KeyPress keyPress);
  ~KeyPreview() override;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  QWidget *window_;
  KeyDown keyDown_;
  KeyPress keyPress_;
};
