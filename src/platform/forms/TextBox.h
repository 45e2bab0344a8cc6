#pragma once

#include "platform/forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

// A text box: one line, or several when MultiLine is set at creation. Locked makes
// it read-only; PasswordChar hides what is typed. A single line lower than the
// font's line shows its letters whole (see LineFit).
class TextBox : public Control {
  Q_OBJECT
public:
  explicit TextBox(QWidget *parent = nullptr, const QString &name = {}, bool multiLine = false);

  QString Text() const;
  void setText(const QString &text);
  bool Locked() const { return locked_; }
  void setLocked(bool on);
  bool MultiLine() const { return multi_ != nullptr; }
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  QString PasswordChar() const { return password_; }
  void setPasswordChar(const QString &c);
  void setForeColor(const QColor &c);
  void setBackColor(const QColor &c);
  void setFont(const QFont &f);
  int SelStart() const;
  void setSelStart(int pos);
  int SelLength() const;
  void setSelLength(int n);
  void SetFocus();
  // The editor itself, for windows that need more than the runtime's surface.
  QWidget *editor() const;

signals:
  void Change();
  void KeyPress(int &KeyAscii);

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void changeEvent(QEvent *e) override;
  // Keys reach the box through its editor, whose filter has reported them.
  void keyPressEvent(QKeyEvent *e) override;

private:
  void applyColours();
  // Gives the editor the box's font, fitted to a single line's height.
  void fitText();

  QLineEdit *single_ = nullptr;
  QPlainTextEdit *multi_ = nullptr;
  bool locked_ = false;
  int maxLength_ = 0;
  QString password_;
  QColor fore_ = Qt::black;
  QColor back_ = Qt::white;
};
