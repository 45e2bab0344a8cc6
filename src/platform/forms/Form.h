#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

class QEventLoop;

// A window of the forms runtime: borderless, created and loaded on first use,
// kept while hidden, destroyed when unloaded. Its own position and size are in
// twips; its client area measures in pixels (ScaleWidth, ScaleHeight).
class Form : public QWidget {
  Q_OBJECT
public:
  enum State { Normal = 0, Minimized = 1, Maximized = 2 };
  enum ShowMode { Modeless = 0, Modal = 1 };

  explicit Form(QWidget *parent = nullptr);
  ~Form() override;

  // Shows the window in its normal state, on top and active, also when it was
  // minimised, by the program or by the desktop. A modal show returns once the window
  // has closed (hidden by the program or unloaded); while it waits, a minimise by the
  // desktop brings the window straight back.
  void Show(int mode = Modeless);
  void Hide();
  // Runs Form_QueryUnload and Form_Unload; unless one cancels, the window is
  // destroyed and a later use creates and loads it anew. Answers whether it went.
  bool Unload();
  bool isLoaded() const { return loaded_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);
  void setHeight(int twips);
  // Left and top, and optionally width and height, in twips (-1 keeps a value).
  void Move(int left, int top, int width = -1, int height = -1);
  int ScaleWidth() const { return width(); }
  int ScaleHeight() const { return height(); }
  int WindowState() const;
  void setWindowState(int state);
  QString Caption() const { return windowTitle(); }
  void setCaption(const QString &c) { setWindowTitle(c); }
  // When on, Form_KeyDown sees every key typed in the window's controls before the
  // control does, and swallows it by setting KeyCode to 0. A key the window saw
  // this way does not come to it a second time when the control ignores it.
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on);

  // The windows that are loaded now, in loading order.
  static QList<Form *> loadedForms();
  // When on, unloading the last loaded window ends the event loop.
  static void setEndWhenLastUnloaded(bool on);
  // Ends the program at once: every window is destroyed without its unload events.
  static void End();

protected:
  // Runs Form_Load once; the window classes' instance() calls it.
  void Load();
  // Called when the window is destroyed by Unload, so its instance pointer is cleared.
  virtual void forget() {}

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int & /*Cancel*/) {}
  virtual void Form_Unload(int & /*Cancel*/) {}
  virtual void Form_KeyDown(int & /*KeyCode*/, int /*Shift*/) {}
  // A close request from outside the program (the window manager's close, Alt+F4, the
  // task bar's): unloads the window; a window with a close button of its own answers
  // it as that button does.
  virtual void closeRequested() { Unload(); }

  bool event(QEvent *e) override;
  void changeEvent(QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void hideEvent(QHideEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  friend class KeyPreviewFilter;
  // Form_KeyDown of one key, guarded; true when the window swallowed it.
  bool keyDown(int qtKey, Qt::KeyboardModifiers modifiers);
  void showOnTop();

  bool loaded_ = false;
  bool keyPreview_ = false;
  QEventLoop *modalWait_ = nullptr; // the modal show waiting for the window to close
};

// The lifetime of one window class: T::instance() creates and loads the window on
// first use; Unload destroys it and the next instance() starts afresh. Base is Form
// or a class derived from it (the skinned windows' SkinnedWindow).
template <class T, class Base = Form> class FormOf : public Base {
public:
  using Base::Base;

  // The arguments go to the constructor when the window is made.
  template <class... Args> static T *instance(Args &&...args) {
    if (!current_) {
      T *w = new T(std::forward<Args>(args)...);
      current_ = w;
      w->Load();
    }
    return current_;
  }
  static bool exists() { return !current_.isNull(); }

protected:
  void forget() override {
    if (current_ == this) {
      current_ = nullptr;
    }
  }

private:
  static inline QPointer<T> current_;
};
