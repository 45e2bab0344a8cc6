/*
 * Fills the background first so the picture lies over it; an invalid colour leaves it transparent.
 * The picture is never scaled, and setting it doesn't resize the control.
 */
#include "platform/forms/LightPicture.h"

#include <QPainter>

LightPicture::LightPicture(QWidget *parent, const QString &name) : LightControl(parent, name) {}

void LightPicture::setPicture(const QPixmap &p) {
  picture_ = p;
  update();
}

void LightPicture::setBackColor(const QColor &c) {
  back_ = c;
  update();
}

void LightPicture::paint(QPainter &p) const {
  if (back_.isValid()) {
    p.fillRect(QRect(QPoint(0, 0), size()), back_);
  }
  if (!picture_.isNull()) {
    p.drawPixmap(0, 0, picture_);
  }
}
