/*
 * Keeps one scroll offset for a frame of stacked sections and mirrors it in a slim bar laid over
 * the frame's right edge. When the user scrolls, the offset changes and restack_ runs; the layout
 * reports its height through setContentHeight, which clamps the offset and places the bar. reveal
 * moves the offset without restacking, so its caller has to stack when it returns true.
 */
#include "navigation/SectionsScroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Largura_Barra = 7;

} // namespace

SectionsScroller::SectionsScroller(QWidget *frame, std::function<void()> restack)
    : QObject(frame), frame_(frame), restack_(std::move(restack)) {
  setObjectName(QStringLiteral("sectionsScroller"));
  bar_ = new QScrollBar(Qt::Vertical, frame);
  bar_->setObjectName(QStringLiteral("sectionsScrollBar"));
  bar_->setStyleSheet(
      QStringLiteral(
          "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; border: none; }"
          "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 80); border-radius: 3px;"
          " min-height: 24px; margin: 1px; }"
          "QScrollBar::handle:vertical:hover { background: rgba(0, 0, 0, 120); }"
          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; "
          "}"
          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
          .arg(Largura_Barra));
  bar_->setCursor(Qt::ArrowCursor);
  bar_->hide();
  // placing_ marks value changes made by this class itself; without it, the setRange and setValue
  // calls in setContentHeight could start another restack in the middle of a layout.
  connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (!placing_ && v != offset_) {
      offset_ = v;
      restack_();
    }
  });
  frame->installEventFilter(this);
}

SectionsScroller *SectionsScroller::of(QWidget *frame, const std::function<void()> &restack) {
  auto *s = frame->findChild<SectionsScroller *>(QStringLiteral("sectionsScroller"),
                                                 Qt::FindDirectChildrenOnly);
  return s != nullptr ? s : new SectionsScroller(frame, restack);
}

void SectionsScroller::setContentHeight(int height, int step) {
  content_ = std::max(0, height);
  const int maximo = std::max(0, content_ - frame_->height());
  placing_ = true;
  bar_->setRange(0, maximo);
  bar_->setPageStep(std::max(1, frame_->height()));
  bar_->setSingleStep(std::max(1, step));
  // With content of 500 and a frame of 300 the range is 0 to 200, so an offset of 250 left over
  // from taller content drops to 200.
  offset_ = std::clamp(offset_, 0, maximo);
  bar_->setValue(offset_);
  bar_->setGeometry(frame_->width() - Largura_Barra, 0, Largura_Barra, frame_->height());
  bar_->setVisible(maximo > 0);
  if (maximo > 0) {
    bar_->raise();
  }
  placing_ = false;
}

bool SectionsScroller::reveal(int top, int bottom) {
  int novo = offset_;
  // The bottom edge is handled first and the top edge second, so a part taller than the frame
  // shows from its top. With a frame of 300 and offset 0, a part from 350 to 380 gives 80.
  if (bottom > novo + frame_->height()) {
    novo = bottom - frame_->height();
  }
  if (top < novo) {
    novo = top;
  }
  novo = std::clamp(novo, 0, std::max(0, content_ - frame_->height()));
  if (novo == offset_) {
    return false;
  }
  setOffset(novo);
  return true;
}

void SectionsScroller::setOffset(int offset) {
  placing_ = true;
  offset_ = offset;
  bar_->setValue(offset);
  placing_ = false;
}

void SectionsScroller::watch(QWidget *section) {
  section->installEventFilter(this);
}

bool SectionsScroller::eventFilter(QObject *watched, QEvent *e) {
  if (watched != frame_ && e->type() == QEvent::Resize && !pending_) {
    pending_ = true;
    // Waiting for the event loop lets the resizing code finish, and pending_ folds several resizes
    // into one restack.
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      restack_();
    });
  }
  // Wheel turns over any section reach the frame: the controls in it leave them.
  if (watched == frame_ && e->type() == QEvent::Wheel && bar_->maximum() > 0) {
    QApplication::sendEvent(bar_, e);
    return true;
  }
  return QObject::eventFilter(watched, e);
}
