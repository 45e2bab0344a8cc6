/*
 * Paints up to four layers in a fixed order: background colour, picture, kept canvas, then the
 * lightweight controls. PaintPicture draws on the canvas, not on the widget, and paintEvent copies
 * it out at each repaint. A painting callback refills the canvas when it is set and after each
 * resize. Mouse, key and tooltip events are offered first to the light host, which exists only
 * once lightHost has been called.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/LightHost.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent, const QString &name) : Control(parent, name) {}

// The lightweight controls go before the box.
PictureBox::~PictureBox() = default;

std::vector<LightControl *> PictureBox::lightControls() const {
  return light_ ? light_->controls() : std::vector<LightControl *>{};
}

LightHost &PictureBox::lightHost() {
  if (!light_) {
    light_ = std::make_unique<LightHost>(this);
  }
  return *light_;
}

void PictureBox::setPicture(const QPixmap &p) {
  picture_ = p;
  update();
}

void PictureBox::setBackColor(const QColor &c) {
  back_ = c;
  update();
}

// The canvas grows and never shrinks: one of 100 by 50 asked for 80 by 90 becomes 100 by 90. The
// old pixels are copied to the same place, so earlier painting survives.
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
  // A negative source size takes the rest of the picture from the source corner: 100 wide with
  // srcX 30 gives 70, which is also the drawn width when width is negative.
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

void PictureBox::setPainting(std::function<void(PictureBox &)> paint) {
  painting_ = std::move(paint);
  if (painting_) {
    painting_(*this);
  }
}

void PictureBox::resizeEvent(QResizeEvent *e) {
  Control::resizeEvent(e);
  if (painting_) {
    painting_(*this);
  }
}

void PictureBox::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  if (back_.isValid()) {
    p.fillRect(e->rect(), back_);
  }
  if (!picture_.isNull()) {
    p.drawPixmap(0, 0, picture_);
  }
  if (!canvas_.isNull()) {
    p.drawPixmap(0, 0, canvas_);
  }
  if (light_) {
    light_->paint(p, e->rect());
  }
}

bool PictureBox::event(QEvent *e) {
  // A tooltip the host handles ends here, while a font change is passed to the host and still goes
  // on to the base class.
  if (light_) {
    if (e->type() == QEvent::ToolTip && light_->toolTip(static_cast<QHelpEvent *>(e))) {
      return true;
    }
    if (e->type() == QEvent::FontChange) {
      light_->fontChanged();
    }
  }
  return Control::event(e);
}

void PictureBox::mousePressEvent(QMouseEvent *e) {
  if (!light_ || !light_->mousePress(e)) {
    Control::mousePressEvent(e);
  }
}

void PictureBox::mouseMoveEvent(QMouseEvent *e) {
  if (!light_ || !light_->mouseMove(e)) {
    Control::mouseMoveEvent(e);
  }
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e) {
  if (!light_ || !light_->mouseRelease(e)) {
    Control::mouseReleaseEvent(e);
  }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *e) {
  if (!light_ || !light_->mouseDoubleClick(e)) {
    Control::mouseDoubleClickEvent(e);
  }
}

void PictureBox::keyPressEvent(QKeyEvent *e) {
  bool swallowed = false;
  // The host's return value says whether it took the key; swallowed then decides whether the key
  // stops here or, ignored, is offered by Qt to the parent.
  if (light_ && light_->keyPress(e, swallowed)) {
    if (swallowed) {
      e->accept();
    } else {
      e->ignore();
    }
    return;
  }
  Control::keyPressEvent(e);
}
