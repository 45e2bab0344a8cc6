#pragma once

#include <QPointer>
#include <QRect>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class LightControl;
class PictureBox;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

// What a picture box does for its lightweight controls: keeps them in their order,
// paints those that meet the part being painted, finds the one under the mouse and
// hands it the mouse, the keyboard and the tooltips. The controls are indexed by
// bands of their box's width, so painting and finding one look at the few
// controls near the place only, however many the box holds.
class LightHost {
public:
  explicit LightHost(PictureBox *box) : box_(box) {}
  // Deletes the controls it holds.
  ~LightHost();
  LightHost(const LightHost &) = delete;
  LightHost &operator=(const LightHost &) = delete;

  PictureBox *box() const { return box_; }
  // Its controls, bottom to top.
  std::vector<LightControl *> controls() const;

  void add(LightControl *c);
  void remove(LightControl *c);
  // The control's rectangle changed from old.
  void moved(LightControl *c, const QRect &old);
  void raise(LightControl *c);
  void lower(LightControl *c);
  // Its box's font changed: controls without a font of their own follow it.
  void fontChanged();

  void paint(QPainter &p, const QRect &dirty) const;

  // Each answers whether a lightweight control took the event; when none did, the
  // box handles it as its own.
  bool mousePress(QMouseEvent *e);
  bool mouseMove(QMouseEvent *e);
  bool mouseRelease(QMouseEvent *e);
  bool mouseDoubleClick(QMouseEvent *e);
  // Gives the key to the control that has the box's keyboard; accepted tells
  // whether a handler swallowed it.
  bool keyPress(QKeyEvent *e, bool &accepted);
  bool toolTip(QHelpEvent *e);

private:
  // The topmost shown control under the point that takes the mouse.
  LightControl *at(const QPoint &p) const;
  // The controls whose rectangles may meet r, bottom to top.
  std::vector<LightControl *> near(const QRect &r) const;
  void index(LightControl *c, const QRect &r);
  void unindex(LightControl *c, const QRect &r);

  PictureBox *box_;
  std::unordered_set<LightControl *> controls_;
  // Band k holds the controls that meet x = k * kBand .. (k + 1) * kBand - 1; a
  // control across more than kWideBands bands is kept in wide_ instead.
  static constexpr int kBand = 512;
  static constexpr int kWideBands = 64;
  std::unordered_map<int, std::vector<LightControl *>> bands_;
  std::vector<LightControl *> wide_;
  qint64 top_ = 0;
  qint64 bottom_ = 0;
  QPointer<LightControl> pressed_;
  QPointer<LightControl> focused_;
  bool pressedLeft_ = false;
};
