#pragma once

#include "platform/forms/Control.h"

#include <QPixmap>

// An image control: shows its picture at its own size, or stretched to the
// control's size when Stretch is on.
class Image : public Control {
  Q_OBJECT
public:
  explicit Image(QWidget *parent = nullptr, const QString &name = {});

  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap &p);
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  QPixmap picture_;
  bool stretch_ = false;
};
