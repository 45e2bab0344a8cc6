#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The rows that the letters of a rendered text cover, to tell a whole line of text
// from one whose top or bottom is cut.
namespace GlyphRows {

struct Rows {
  int first = -1;
  int last = -1;
  int count() const { return first < 0 ? 0 : last - first + 1; }
};

// A pixel of a letter: clearly apart from the background.
inline bool ink(const QColor &c, const QColor &background) {
  return std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                   std::abs(c.blue() - background.blue())}) > 96;
}

// The rows of the image (within the columns given, all when empty) that hold letters.
inline Rows of(const QImage &im, const QColor &background, int left = 0, int right = -1) {
  Rows r;
  const int fim = right < 0 ? im.width() - 1 : std::min(right, im.width() - 1);
  for (int y = 0; y < im.height(); ++y) {
    for (int x = left; x <= fim; ++x) {
      if (ink(im.pixelColor(x, y), background)) {
        if (r.first < 0) {
          r.first = y;
        }
        r.last = y;
        break;
      }
    }
  }
  return r;
}

// The widget as it shows itself, on the colour given where it paints nothing.
inline QImage render(QWidget *w, const QColor &under = Qt::transparent) {
  QImage im(w->size(), QImage::Format_ARGB32_Premultiplied);
  im.fill(under);
  w->render(&im);
  return im;
}

// The rows the text covers when nothing cuts it, drawn in the font on a tall image.
inline int wholeHeight(const QString &text, const QFont &font, const QColor &letter = Qt::black,
                       const QColor &background = Qt::white) {
  QImage im(600, 200, QImage::Format_ARGB32_Premultiplied);
  im.fill(background);
  QPainter p(&im);
  p.setFont(font);
  p.setPen(letter);
  p.drawText(QPoint(10, 100), text);
  p.end();
  return of(im, background).count();
}

} // namespace GlyphRows
