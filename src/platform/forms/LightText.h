#pragma once

#include "platform/forms/LightControl.h"

#include <QColor>

// A lightweight line of plain text: a label's caption, or the text of a box that is
// only read. Drawn transparent or on its back colour, centred in its height.
class LightText : public LightControl {
  Q_OBJECT
public:
  explicit LightText(QWidget *parent = nullptr, const QString &name = {});

  // The text, as a label's Caption or a text box's Text.
  QString Caption() const { return text_; }
  void setCaption(const QString &text);
  QString Text() const { return text_; }
  void setText(const QString &text) { setCaption(text); }
  // Horizontal alignment: 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  QColor ForeColor() const { return fore_; }
  void setForeColor(const QColor &c);
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor &c);
  // 0 transparent, 1 opaque.
  int BackStyle() const { return backStyle_; }
  void setBackStyle(int s);

protected:
  void paint(QPainter &p) const override;

private:
  QString text_;
  int alignment_ = 0;
  QColor fore_ = Qt::black;
  QColor back_ = Qt::white;
  int backStyle_ = 0;
};
