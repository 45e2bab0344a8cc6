/*
 * Scales a picture to a box by whichever side limits it and centres the result.
 */
#include "library/CoverFit.h"

#include <cmath>

namespace {

int nearest(double v) {
  return static_cast<int>(std::nearbyint(v));
}

} // namespace

QRect fitCover(const QSize &picture, const QSize &box) {
  const double w = picture.width();
  const double h = picture.height();
  const double W = box.width();
  const double H = box.height();
  if (w <= 0 || h <= 0 || W <= 0 || H <= 0) {
    return {};
  }
  int fw = 0;
  int fh = 0;
  // A 200x100 picture in a 100x100 box gives 200 > 100, so the width leads: 100x50, placed at (0,
  // 25).
  if (static_cast<float>(H / h * w) > static_cast<float>(W)) {
    fh = nearest(W / w * h);
    fw = nearest(W);
  } else {
    fw = nearest(H / h * w);
    fh = nearest(H);
  }
  return QRect(nearest((W - fw) / 2), nearest((H - fh) / 2), fw, fh);
}
