/*
 * Paints a caption over an optional background and, with AutoSize on, keeps the widget as large as
 * its text. The setters that affect the text's extent go through fitToText(); the others only
 * repaint. A single line is drawn through placed(), which caches a font and position that suit a
 * low label.
 */
#include "platform/forms/Label.h"

#include "platform/forms/LineFit.h"

#include <QFontMetrics>
#include <QPainter>

Label::Label(QWidget *parent, const QString &name) : Control(parent, name) {}

void Label::setCaption(const QString &text) {
  caption_ = text;
  fitToText();
  update();
}

void Label::setAlignment(int a) {
  alignment_ = a;
  update();
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fitToText();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  fitToText();
  update();
}

void Label::setForeColor(const QColor &c) {
  fore_ = c;
  update();
}

void Label::setBackColor(const QColor &c) {
  back_ = c;
  update();
}

void Label::setBackStyle(int s) {
  backStyle_ = s;
  update();
}

// QWidget::setFont is not virtual, so a call through a QWidget pointer skips this refit.
void Label::setFont(const QFont &f) {
  QWidget::setFont(f);
  fitToText();
  update();
}

// The 100000 stands for unlimited room. Wrapped text keeps the label's width and changes only its
// height; an empty unwrapped caption still gives 1 pixel by one line.
void Label::fitToText() {
  if (!autoSize_) {
    return;
  }
  const QFontMetrics fm(font());
  if (wordWrap_) {
    const QRect r =
        fm.boundingRect(QRect(0, 0, std::max(width(), 1), 100000), Qt::TextWordWrap, caption_);
    resize(width(), std::max(r.height(), fm.height()));
  } else {
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, caption_);
    resize(std::max(r.width(), 1), std::max(r.height(), fm.height()));
  }
}

void Label::paintEvent(QPaintEvent *) {
  QPainter p(this);
  if (backStyle_ == 1 && back_.isValid()) {
    p.fillRect(rect(), back_);
  }
  if (caption_.isEmpty()) {
    return;
  }
  p.setPen(isEnabled() ? fore_ : QColor(128, 128, 128));
  const int horizontal = alignment_ == 1   ? Qt::AlignRight
                         : alignment_ == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
  if (wordWrap_ || caption_.contains('\n')) {
    p.drawText(rect(), Qt::AlignTop | Qt::TextWordWrap | horizontal, caption_);
    return;
  }
  // One line in a label lower than the font's line shows its letters whole.
  const Placed &line = placed();
  if (!line.fit.placed) {
    p.drawText(rect(), Qt::AlignTop | horizontal, caption_);
    return;
  }
  p.setFont(line.fit.font);
  p.drawText(QRect(0, line.top, width(), height() - line.top), Qt::AlignTop | horizontal, caption_);
}

// Comparing font() here also catches a font inherited from the parent, which never passes through
// setFont().
const Label::Placed &Label::placed() {
  if (!placed_ || placed_->height != height() || placed_->font != font()) {
    Placed line{font(), height(), fitLine(font(), height())};
    if (line.fit.placed) {
      // AlignTop puts the baseline one ascent below the top, so baseline 9 with ascent 12 needs
      // top -3.
      line.top = line.fit.baseline - QFontMetrics(line.fit.font).ascent();
    }
    placed_ = std::move(line);
  }
  return *placed_;
}
