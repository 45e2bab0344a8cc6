/*
 * Draws one line of text inside the control's rectangle, after an optional background. The setters
 * store a value and ask for a repaint; none changes the control's size, so long text is shortened
 * while painting.
 */
#include "platform/forms/LightText.h"

#include <QPainter>

namespace {
// The room a text box keeps between its edge and its text.
constexpr int kMargin = 2;
} // namespace

LightText::LightText(QWidget *parent, const QString &name) : LightControl(parent, name) {}

void LightText::setCaption(const QString &text) {
  text_ = text;
  update();
}

void LightText::setAlignment(int a) {
  alignment_ = a;
  update();
}

void LightText::setForeColor(const QColor &c) {
  fore_ = c;
  update();
}

void LightText::setBackColor(const QColor &c) {
  back_ = c;
  update();
}

void LightText::setBackStyle(int s) {
  backStyle_ = s;
  update();
}

void LightText::paint(QPainter &p) const {
  const QRect box(QPoint(0, 0), size());
  // The back colour starts white but shows only once the style is 1.
  if (backStyle_ == 1 && back_.isValid()) {
    p.fillRect(box, back_);
  }
  if (text_.isEmpty()) {
    return;
  }
  p.setFont(font());
  p.setPen(isEnabled() ? fore_ : QColor(128, 128, 128));
  const int horizontal = alignment_ == 1   ? Qt::AlignRight
                         : alignment_ == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
  // The margin narrows the text only, while the background fills the whole box: a width of 50
  // leaves 46 for text.
  const QRect room = box.adjusted(kMargin, 0, -kMargin, 0);
  // One line: what does not fit is cut with an ellipsis.
  const QString line = p.fontMetrics().elidedText(text_, Qt::ElideRight, room.width());
  p.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine | horizontal, line);
}
