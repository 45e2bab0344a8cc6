#pragma once

#include "platform/forms/Image.h"

#include <QWidget>

#include <algorithm>

// Placement rules shared by the main window's layout pass and its adjustments.
// Sizes below 0 are set as 0; a half pixel from a centring goes down (7.5 -> 7,
// -0.5 -> -1).
namespace LayoutMath {

inline int half(int v) {
  return v >= 0 ? v / 2 : -((1 - v) / 2);
}
// The top (or left) that centres a length in a space.
inline int centred(int space, int length) {
  return half(space - length);
}
// W: a widget or a lightweight control.
template <class W> inline void place(W *w, int left, int top, int width, int height) {
  w->setGeometry(left, top, std::max(0, width), std::max(0, height));
}
inline void putLeft(QWidget *w, int left) {
  w->move(left, w->y());
}
inline void putTop(QWidget *w, int top) {
  w->move(w->x(), top);
}
inline void putWidth(QWidget *w, int width) {
  w->resize(std::max(0, width), w->height());
}
inline void putHeight(QWidget *w, int height) {
  w->resize(w->width(), std::max(0, height));
}
// Makes an image stretch its picture (no repaint when it does already).
inline void stretch(Image *i) {
  if (!i->Stretch()) {
    i->setStretch(true);
  }
}

} // namespace LayoutMath
