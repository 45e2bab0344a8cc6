/*
 * Shows a pixmap at its own size or scaled to the widget, and resizes the widget to the picture
 * while stretching is off. A null picture leaves the size alone and paints nothing.
 */
#include "platform/forms/Image.h"

#include <QPainter>

Image::Image(QWidget *parent, const QString &name) : Control(parent, name) {}

void Image::setPicture(const QPixmap &p) {
  picture_ = p;
  if (!stretch_ && !p.isNull()) {
    resize(p.size());
  }
  update();
}

void Image::setStretch(bool on) {
  stretch_ = on;
  if (!on && !picture_.isNull()) {
    resize(picture_.size());
  }
  update();
}

void Image::paintEvent(QPaintEvent *) {
  if (picture_.isNull()) {
    return;
  }
  QPainter p(this);
  if (stretch_) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture_);
  } else {
    p.drawPixmap(0, 0, picture_);
  }
}
