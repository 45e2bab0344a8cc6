/*
 * Declares a line widget whose endpoints and width decide its geometry, so changes to them pass
 * through place().
 */
#pragma once

#include <QColor>
#include <QWidget>

// A straight line between two points of its parent (client pixels); no mouse input.
class Line : public QWidget {
  Q_OBJECT
public:
  explicit Line(QWidget *parent = nullptr, const QString &name = {});

  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  void setPoints(int x1, int y1, int x2, int y2);
  // The single-coordinate setters keep the other three values and place the widget at once;
  // setPoints() moves both ends in one step.
  void setX1(int v) { setPoints(v, y1_, x2_, y2_); }
  void setY1(int v) { setPoints(x1_, v, x2_, y2_); }
  void setX2(int v) { setPoints(x1_, y1_, v, y2_); }
  void setY2(int v) { setPoints(x1_, y1_, x2_, v); }
  QColor BorderColor() const { return color_; }
  void setBorderColor(const QColor &c);
  int BorderWidth() const { return width_; }
  void setBorderWidth(int w);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  void place();

  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  QColor color_ = Qt::black;
  // Stays at 1 or more, as setBorderWidth() raises lower values.
  int width_ = 1;
};
