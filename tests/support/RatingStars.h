#pragma once

#include "core/Form_Skin.h"
#include "shell/Form_Principal.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>

// The main window's rating stars as "1" lit and "0" unlit, left to right.
inline QString litStars(const Form_Principal &w) {
  const QImage over = Form_Skin::instance()->picture(QStringLiteral("Estrela_Over")).toImage();
  QString out;
  for (int k = 0; k < 5; ++k) {
    out += w.Estrela(k)->Picture().toImage() == over ? '1' : '0';
  }
  return out;
}

// The same as the screen shows them (an X server): "1" for a star painted lit (the
// skin's yellow), "0" for one painted grey.
inline QString starsOnScreen(const Form_Principal &w) {
  QScreen *screen = QGuiApplication::primaryScreen();
  QString out;
  for (int k = 0; k < 5; ++k) {
    const QWidget *star = w.Estrela(k);
    const QPoint at = star->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        screen->grabWindow(0, at.x(), at.y(), star->width(), star->height()).toImage();
    int yellow = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() - c.blue() > 100 && c.green() - c.blue() > 50) {
          ++yellow;
        }
      }
    }
    out += yellow >= 8 ? u'1' : u'0';
  }
  return out;
}
