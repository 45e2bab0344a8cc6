/*
 * Stores the look of a shape and draws it in paintEvent with one pen and one brush. Each setter
 * only records its value and asks for a repaint.
 */
#include "platform/forms/Shape.h"

#include <QPainter>

Shape::Shape(QWidget *parent, const QString &name) : QWidget(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShapeKind(int k) {
  kind_ = k;
  update();
}

void Shape::setBorderColor(const QColor &c) {
  border_ = c;
  update();
}

void Shape::setBorderWidth(int w) {
  borderWidth_ = w;
  update();
}

void Shape::setFillColor(const QColor &c) {
  fill_ = c;
  update();
}

void Shape::setFillStyle(int s) {
  fillStyle_ = s;
  update();
}

void Shape::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const int bw = std::max(borderWidth_, 1);
  // The border's pen lies inside the rectangle; a shape without one fills it whole.
  const qreal inset = borderWidth_ > 0 ? bw / 2.0 : 0.0;
  // In a shape of 20 by 10 with a border of 3, r runs from 1.5 to 18.5 across and from 1.5 to 8.5
  // down, so the stroke's outer edge meets the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  p.setPen(borderWidth_ > 0 ? QPen(border_, bw) : Qt::NoPen);
  p.setBrush(fillStyle_ == 0 ? QBrush(fill_) : Qt::NoBrush);
  switch (kind_) {
  case Oval:
  case Circle:
    p.setRenderHint(QPainter::Antialiasing);
    p.drawEllipse(r);
    break;
  case RoundedRectangle:
    p.setRenderHint(QPainter::Antialiasing);
    p.drawRoundedRect(r, 6, 6);
    break;
  default:
    p.drawRect(r);
    break;
  }
}
