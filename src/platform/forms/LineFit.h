#pragma once

#include <QFont>

// One line of text in a box lower than the font's line (ascent and descent, with the
// room the font keeps above its accents): the letters are placed by their real
// extents, so that ascenders, the accents of small letters and the descenders of
// g, j, p, q and y all show; when even they do not fit, the font is made smaller,
// to the largest pixel size whose letters fit.
struct LineFit {
  QFont font;
  // False when the font's whole line fits the box: nothing needs moving.
  bool placed = false;
  // The baseline from the box's top, when placed.
  int baseline = 0;
};

LineFit fitLine(const QFont &font, int height);
