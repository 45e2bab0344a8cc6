#pragma once

#include "platform/forms/LightControl.h"

#include <QColor>
#include <QPixmap>

// A lightweight picture box: a background colour and a picture at its top left.
// Pictures are shared, so a thousand boxes showing one picture hold it once.
class LightPicture : public LightControl {
  Q_OBJECT
public:
  explicit LightPicture(QWidget *parent = nullptr, const QString &name = {});

  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap &p);
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor &c);

protected:
  void paint(QPainter &p) const override;

private:
  QPixmap picture_;
  QColor back_;
};
