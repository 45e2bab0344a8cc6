#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

class LightHost;
class PictureBox;
class QPainter;
class QWidget;

// A lightweight control: no widget of its own, only a rectangle in the picture box
// that holds it. The box paints its lightweight controls over its own painting, in
// their order (the last made or raised on top), and gives them the mouse, the
// keyboard and the tooltips; so thousands of them cost little, and their positions
// have no limit. The box owns them without taking them among its children (its
// widgets' list stays short): parentWidget() is the box, parent() none. Made in any
// other parent, it is that parent's child and is never shown. The same surface as
// Control: positions in the box's pixels, the events with the same arguments.
class LightControl : public QObject {
  Q_OBJECT
public:
  explicit LightControl(QWidget *parent = nullptr, const QString &name = {});
  ~LightControl() override;

  // The picture box that holds it, if any.
  PictureBox *container() const;
  QWidget *parentWidget() const;

  int x() const { return rect_.x(); }
  int y() const { return rect_.y(); }
  int width() const { return rect_.width(); }
  int height() const { return rect_.height(); }
  QRect geometry() const { return rect_; }
  QSize size() const { return rect_.size(); }
  void setGeometry(const QRect &r);
  void setGeometry(int left, int top, int width, int height) {
    setGeometry(QRect(left, top, width, height));
  }
  void move(int left, int top) { setGeometry(QRect(QPoint(left, top), rect_.size())); }
  void move(const QPoint &p) { move(p.x(), p.y()); }
  void resize(int width, int height) { setGeometry(QRect(rect_.topLeft(), QSize(width, height))); }
  void resize(const QSize &s) { resize(s.width(), s.height()); }
  void Move(int left, int top) { move(left, top); }
  void Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

  bool isHidden() const { return hidden_; }
  // Shown, and its box on the screen.
  bool isVisible() const;
  bool Visible() const { return !hidden_; }
  void setVisible(bool on);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool isEnabled() const { return enabled_; }
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);

  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString &text) { toolTip_ = text; }
  QString toolTip() const { return toolTip_; }
  void setToolTip(const QString &text) { toolTip_ = text; }

  // The box's font unless one was set.
  QFont font() const;
  void setFont(const QFont &f);

  // Puts it over (under) the other lightweight controls of its box.
  void raise();
  void lower();

  // The mouse passes through it to what lies beneath.
  bool mouseTransparent() const { return mouseTransparent_; }
  void setMouseTransparent(bool on) { mouseTransparent_ = on; }
  // A press on it gives its box the keyboard, and the box's keys then come to it.
  bool takesFocus() const { return takesFocus_; }
  void setTakesFocus(bool on) { takesFocus_ = on; }

  // Asks its box to paint it again.
  void update();
  // Its place among its box's controls: a higher one lies over a lower one.
  qint64 order() const { return order_; }

signals:
  void Click();
  void DblClick();
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
  // A handler may set KeyCode to 0 to swallow the key.
  void KeyDown(int &KeyCode, int Shift);

protected:
  // Paints the control; the painter stands at its top left, clipped to its rectangle.
  virtual void paint(QPainter &p) const = 0;
  // Its font changed (set or taken from the box).
  virtual void fontChanged() {}

private:
  friend class LightHost;

  LightHost *host_ = nullptr;
  QWidget *parentWidget_ = nullptr;
  qint64 order_ = 0; // its place among the box's controls, bottom to top
  QRect rect_;
  QString toolTip_;
  QFont font_;
  bool fontSet_ = false;
  bool hidden_ = false;
  bool enabled_ = true;
  bool mouseTransparent_ = false;
  bool takesFocus_ = false;
};
