#pragma once

#include <QObject>

#include <functional>

class QScrollBar;
class QWidget;

// Scrolling for the sidebar's sections when they are higher than their frame: the
// wheel anywhere over them, and a slim bar over the frame's right edge that shows
// only while something lies out of sight. The stacking itself stays the caller's:
// it lays the sections out from -offset() and reports their height.
class SectionsScroller : public QObject {
  Q_OBJECT
public:
  // Made once per frame; restack lays the sections out again after a scroll.
  SectionsScroller(QWidget *frame, std::function<void()> restack);
  // The frame's scroller, made on first use.
  static SectionsScroller *of(QWidget *frame, const std::function<void()> &restack);

  int offset() const { return offset_; }
  // The sections' full height: keeps the offset in range and shows, sizes or hides
  // the bar. The caller stacks from -offset() afterwards.
  void setContentHeight(int height, int step);
  // Moves the offset so that the part from top to bottom (content pixels) shows;
  // true when it moved.
  bool reveal(int top, int bottom);
  // Stacks again, once the current event is over, whenever another hand resizes
  // this section (the playlist section grows with its entries).
  void watch(QWidget *section);
  QScrollBar *bar() const { return bar_; }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void setOffset(int offset);

  QWidget *frame_;
  QScrollBar *bar_;
  std::function<void()> restack_;
  int offset_ = 0;
  int content_ = 0;
  bool placing_ = false;
  bool pending_ = false;
};
