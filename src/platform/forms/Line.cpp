/*
 * Keeps a widget just large enough for a line given in its parent's coordinates, and draws the
 * line shifted into its own.
 */
#include "platform/forms/Line.h"

#include <QPainter>

Line::Line(QWidget *parent, const QString &name) : QWidget(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void Line::setBorderColor(const QColor &c) {
  color_ = c;
  update();
}

void Line::setBorderWidth(int w) {
  width_ = std::max(w, 1);
  place();
}

void Line::place() {
  const int left = std::min(x1_, x2_);
  const int top = std::min(y1_, y2_);
  // Adding the line's width keeps level and upright lines from having an empty widget: (10,20) to
  // (40,20) at width 3 gives 33 by 3, drawn from (1.5,1.5) to (31.5,1.5).
  setGeometry(left, top, std::abs(x2_ - x1_) + width_, std::abs(y2_ - y1_) + width_);
  update();
}

void Line::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setPen(QPen(color_, width_, Qt::SolidLine, Qt::FlatCap));
  const QPoint o = pos();
  const qreal half = width_ / 2.0;
  p.drawLine(QPointF(x1_ - o.x() + half, y1_ - o.y() + half),
             QPointF(x2_ - o.x() + half, y2_ - o.y() + half));
}
