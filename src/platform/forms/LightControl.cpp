/*
 * Lets a picture box hold many rectangles that behave like controls without being widgets. A
 * control made in a PictureBox registers with that box's LightHost, which keeps it in a set and in
 * bands by horizontal position; geometry changes go back through the host so the bands stay true.
 * Painting and mouse lookup both take candidates from near(), sorted bottom to top, then test the
 * exact rectangles. Mouse and key events enter through the host, which picks a control and emits
 * its signals inside EventGuard::run. pressed_ and focused_ carry the target from one event to the
 * next.
 */
#include "platform/forms/LightControl.h"

#include "platform/forms/Control.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Keys.h"
#include "platform/forms/LightHost.h"
#include "platform/forms/PictureBox.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

// --- LightControl -----------------------------------------------------------

LightControl::LightControl(QWidget *parent, const QString &name) : parentWidget_(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  if (auto *box = qobject_cast<PictureBox *>(parent)) {
    box->lightHost().add(this);
  } else {
    setParent(parent);
  }
}

LightControl::~LightControl() {
  if (host_) {
    // The repaint is requested while host_ is still set; after remove() clears it, update() does
    // nothing.
    update();
    host_->remove(this);
  }
}

PictureBox *LightControl::container() const {
  return host_ ? host_->box() : nullptr;
}

QWidget *LightControl::parentWidget() const {
  return host_ ? host_->box() : parentWidget_;
}

void LightControl::setGeometry(const QRect &r) {
  if (r == rect_) {
    return;
  }
  // This update covers the place being left and the one at the end covers the new place. moved()
  // gets the old rectangle to find the bands to clear.
  update();
  const QRect old = rect_;
  rect_ = r;
  if (host_) {
    host_->moved(this, old);
  }
  update();
}

bool LightControl::isVisible() const {
  return !hidden_ && host_ && host_->box()->isVisible();
}

void LightControl::setVisible(bool on) {
  if (hidden_ == !on) {
    return;
  }
  hidden_ = !on;
  if (host_) {
    // Goes to the box directly: update() skips hidden controls, so hiding one would leave its
    // image on the screen.
    host_->box()->update(rect_);
  }
}

void LightControl::setEnabled(bool on) {
  enabled_ = on;
  update();
}

QFont LightControl::font() const {
  if (fontSet_) {
    return font_;
  }
  const QWidget *w = parentWidget();
  return w ? w->font() : QFont();
}

void LightControl::setFont(const QFont &f) {
  font_ = f;
  fontSet_ = true;
  fontChanged();
  update();
}

void LightControl::raise() {
  if (host_) {
    host_->raise(this);
  }
}

void LightControl::lower() {
  if (host_) {
    host_->lower(this);
  }
}

void LightControl::update() {
  if (host_ && !hidden_) {
    host_->box()->update(rect_);
  }
}

// --- LightHost ----------------------------------------------------------------

namespace {

// Floor division, so bands keep their width below zero: with band 512, x = -1 and x = -512 give
// -1, and x = -513 gives -2. Plain division would put -1 in band 0.
int bandOf(int x, int band) {
  return x >= 0 ? x / band : -((-(x + 1)) / band) - 1;
}

bool below(const LightControl *a, const LightControl *b) {
  return a->order() < b->order();
}

} // namespace

LightHost::~LightHost() {
  const std::unordered_set<LightControl *> owned = std::move(controls_);
  controls_.clear();
  for (LightControl *c : owned) {
    // With host_ null, the control's destructor does not call back into the host being destroyed.
    c->host_ = nullptr;
    delete c;
  }
}

std::vector<LightControl *> LightHost::controls() const {
  std::vector<LightControl *> all(controls_.begin(), controls_.end());
  std::sort(all.begin(), all.end(), below);
  return all;
}

void LightHost::add(LightControl *c) {
  c->host_ = this;
  c->order_ = ++top_;
  controls_.insert(c);
  index(c, c->rect_);
}

void LightHost::remove(LightControl *c) {
  unindex(c, c->rect_);
  controls_.erase(c);
  if (pressed_ == c) {
    pressed_ = nullptr;
  }
  if (focused_ == c) {
    focused_ = nullptr;
  }
  c->host_ = nullptr;
}

void LightHost::moved(LightControl *c, const QRect &old) {
  unindex(c, old);
  index(c, c->rect_);
}

// A control at left 500 with width 20 ends at x = 519, so it goes in bands 0 and 1. An empty
// rectangle goes in none and is neither painted nor hit.
void LightHost::index(LightControl *c, const QRect &r) {
  if (r.isEmpty()) {
    return;
  }
  const int first = bandOf(r.left(), kBand);
  const int last = bandOf(r.right(), kBand);
  if (last - first >= kWideBands) {
    wide_.push_back(c);
    return;
  }
  for (int b = first; b <= last; ++b) {
    bands_[b].push_back(c);
  }
}

// r must be the rectangle the control was last indexed with, as its bands are worked out again
// from it; another could leave a pointer to the control behind.
void LightHost::unindex(LightControl *c, const QRect &r) {
  if (r.isEmpty()) {
    return;
  }
  auto drop = [c](std::vector<LightControl *> &v) {
    // Mostly the last one added: looked for from the end.
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
      if (*it == c) {
        // A reverse iterator's base() lies one past its element, so the next one's base() is the
        // element itself.
        v.erase(std::next(it).base());
        return;
      }
    }
  };
  const int first = bandOf(r.left(), kBand);
  const int last = bandOf(r.right(), kBand);
  if (last - first >= kWideBands) {
    drop(wide_);
    return;
  }
  for (int b = first; b <= last; ++b) {
    auto it = bands_.find(b);
    if (it != bands_.end()) {
      drop(it->second);
      if (it->second.empty()) {
        bands_.erase(it);
      }
    }
  }
}

std::vector<LightControl *> LightHost::near(const QRect &r) const {
  std::vector<LightControl *> found(wide_);
  if (!r.isEmpty()) {
    const int first = bandOf(r.left(), kBand);
    const int last = bandOf(r.right(), kBand);
    // When the range spans at least as many bands as are filled, walking the map takes fewer steps
    // than looking up each band.
    if (last - first >= qsizetype(bands_.size())) {
      for (const auto &[band, v] : bands_) {
        if (band >= first && band <= last) {
          found.insert(found.end(), v.begin(), v.end());
        }
      }
    } else {
      for (int b = first; b <= last; ++b) {
        if (auto it = bands_.find(b); it != bands_.end()) {
          found.insert(found.end(), it->second.begin(), it->second.end());
        }
      }
    }
  }
  // Orders are unique within a host, so sorting puts the copies of a control found in several
  // bands side by side for unique().
  std::sort(found.begin(), found.end(), below);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

void LightHost::raise(LightControl *c) {
  if (c->order_ == top_) {
    return;
  }
  c->order_ = ++top_;
  c->update();
}

void LightHost::lower(LightControl *c) {
  c->order_ = --bottom_;
  c->update();
}

void LightHost::fontChanged() {
  for (LightControl *c : controls_) {
    if (!c->fontSet_) {
      c->fontChanged();
    }
  }
}

void LightHost::paint(QPainter &p, const QRect &dirty) const {
  for (LightControl *c : near(dirty)) {
    if (c->hidden_ || !c->rect_.intersects(dirty)) {
      continue;
    }
    p.save();
    p.translate(c->rect_.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), c->rect_.size()), Qt::IntersectClip);
    EventGuard::run([&] { c->paint(p); }, EventGuard::Context::Layout);
    p.restore();
  }
}

LightControl *LightHost::at(const QPoint &p) const {
  const std::vector<LightControl *> found = near(QRect(p, QSize(1, 1)));
  // Goes from the top down. Hidden, disabled and mouse-transparent controls are passed over, so
  // one beneath them can get the mouse.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    LightControl *c = *it;
    if (!c->hidden_ && c->enabled_ && !c->mouseTransparent_ && c->rect_.contains(p)) {
      return c;
    }
  }
  return nullptr;
}

namespace {

struct Where {
  float x, y;
};

// Position relative to the control's top left. During a drag it may lie outside: a control at x =
// 100 with the mouse at 90 gets -10.
Where inside(const LightControl *c, const QMouseEvent *e) {
  const QPointF p = e->position();
  return {float(p.x() - c->x()), float(p.y() - c->y())};
}

} // namespace

bool LightHost::mousePress(QMouseEvent *e) {
  LightControl *c = at(e->position().toPoint());
  pressed_ = nullptr;
  if (!c) {
    return false;
  }
  pressed_ = c;
  pressedLeft_ = e->button() == Qt::LeftButton;
  if (c->takesFocus_) {
    focused_ = c;
    box_->setFocus(Qt::MouseFocusReason);
  }
  const Where w = inside(c, e);
  const int button = Control::buttonCode(e->button());
  const int shift = Control::shiftCode(e->modifiers());
  EventGuard::run([&] { emit c->MouseDown(button, shift, w.x, w.y); });
  return true;
}

bool LightHost::mouseMove(QMouseEvent *e) {
  // While a button is held, the pressed control keeps getting the moves, even outside its
  // rectangle.
  LightControl *c =
      e->buttons() != Qt::NoButton && pressed_ ? pressed_.data() : at(e->position().toPoint());
  if (!c) {
    return false;
  }
  const Where w = inside(c, e);
  const int buttons = Control::buttonsCode(e->buttons());
  const int shift = Control::shiftCode(e->modifiers());
  EventGuard::run([&] { emit c->MouseMove(buttons, shift, w.x, w.y); });
  return true;
}

bool LightHost::mouseRelease(QMouseEvent *e) {
  QPointer<LightControl> c = pressed_;
  if (!c) {
    return at(e->position().toPoint()) != nullptr;
  }
  // With several buttons down, the control stays pressed until the last one is released.
  if (e->buttons() == Qt::NoButton) {
    pressed_ = nullptr;
  }
  const Where w = inside(c, e);
  const int button = Control::buttonCode(e->button());
  const int shift = Control::shiftCode(e->modifiers());
  EventGuard::run([&] { emit c->MouseUp(button, shift, w.x, w.y); });
  // c is a QPointer, so it turns null if the MouseUp handler deletes the control. Click needs the
  // left button pressed and released on the same control, with the release inside it.
  if (c && e->button() == Qt::LeftButton && pressedLeft_ &&
      c->rect_.contains(e->position().toPoint())) {
    pressedLeft_ = false;
    EventGuard::run([&] { emit c->Click(); });
  }
  return true;
}

bool LightHost::mouseDoubleClick(QMouseEvent *e) {
  QPointer<LightControl> c = at(e->position().toPoint());
  if (!c) {
    return false;
  }
  if (e->button() == Qt::LeftButton) {
    EventGuard::run([&] { emit c->DblClick(); });
  }
  // The second press of a double-click is a press as well.
  if (c) {
    // Sets pressed_ and pressedLeft_ again, so releasing this second press can give its own Click.
    // It is skipped if the DblClick handler deleted the control.
    mousePress(e);
  }
  return true;
}

bool LightHost::keyPress(QKeyEvent *e, bool &accepted) {
  LightControl *c = focused_;
  accepted = false;
  if (!c || c->hidden_ || !c->enabled_) {
    return false;
  }
  const int original = Keys::fromQt(e->key());
  int code = original;
  const int shift = Control::shiftCode(e->modifiers());
  EventGuard::run([&] { emit c->KeyDown(code, shift); });
  // A key without a runtime code starts at 0, so it must not count as swallowed.
  accepted = original != 0 && code == 0;
  return true;
}

bool LightHost::toolTip(QHelpEvent *e) {
  LightControl *c = at(e->pos());
  if (!c) {
    return false;
  }
  if (c->toolTip_.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(e->globalPos(), c->toolTip_, box_, c->rect_);
  }
  return true;
}
