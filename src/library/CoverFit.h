#pragma once

#include <QRect>
#include <QSize>

// Where a cover picture is drawn in a box: scaled to fit it whole, centred. The
// sizes are pixels; every rounding takes the nearest whole pixel, halves to even,
// and the choice between the width and the height is made in single precision.
// An empty rectangle when the picture or the box has no size.
QRect fitCover(const QSize &picture, const QSize &box);
