#include "platform/forms/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent, const QString &name) : Control(parent, name) {}

void PictureBox::setPicture(const QPixmap &p) {
  picture_ = p;
  update();
}

void PictureBox::setBackColor(const QColor &c) {
  back_ = c;
  update();
}

void PictureBox::ensureCanvas(const QSize &size) {
  if (canvas_.width() >= size.width() && canvas_.height() >= size.height()) {
    return;
  }
  QPixmap bigger(size.expandedTo(canvas_.size()));
  bigger.fill(Qt::transparent);
  if (!canvas_.isNull()) {
    QPainter p(&bigger);
    p.drawPixmap(0, 0, canvas_);
  }
  canvas_ = bigger;
}

void PictureBox::PaintPicture(const QPixmap &picture, int x, int y, int width, int height, int srcX,
                              int srcY, int srcWidth, int srcHeight) {
  if (picture.isNull()) {
    return;
  }
  const int sw = srcWidth < 0 ? picture.width() - srcX : srcWidth;
  const int sh = srcHeight < 0 ? picture.height() - srcY : srcHeight;
  const int w = width < 0 ? sw : width;
  const int h = height < 0 ? sh : height;
  ensureCanvas(QSize(std::max(x + w, this->width()), std::max(y + h, this->height())));
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QRect(x, y, w, h), picture, QRect(srcX, srcY, sw, sh));
  update();
}

void PictureBox::Cls() {
  canvas_.fill(Qt::transparent);
  update();
}

void PictureBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  if (back_.isValid()) {
    p.fillRect(rect(), back_);
  }
  if (!picture_.isNull()) {
    p.drawPixmap(0, 0, picture_);
  }
  if (!canvas_.isNull()) {
    p.drawPixmap(0, 0, canvas_);
  }
}
