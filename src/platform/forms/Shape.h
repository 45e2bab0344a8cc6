/*
 * Holds the properties of a drawn shape as plain values that paintEvent reads afresh at each
 * repaint, so setters may be called in any order.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A drawn shape (an outline or a filled rectangle); it takes no mouse input.
class Shape : public QWidget {
  Q_OBJECT
public:
  enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4 };

  explicit Shape(QWidget *parent = nullptr, const QString &name = {});

  int ShapeKind() const { return kind_; }
  void setShapeKind(int k);
  QColor BorderColor() const { return border_; }
  void setBorderColor(const QColor &c);
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  QColor FillColor() const { return fill_; }
  void setFillColor(const QColor &c);
  // 0 solid, 1 transparent.
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int s);
  // Tests the shape's own hidden state, so hiding only its parent does not change the answer.
  bool Visible() const { return !isHidden(); }
  void Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  // These defaults together draw a black outline one pixel wide with nothing filled in.
  int kind_ = Rectangle;
  QColor border_ = Qt::black;
  int borderWidth_ = 1;
  QColor fill_ = Qt::black;
  int fillStyle_ = 1;
};
