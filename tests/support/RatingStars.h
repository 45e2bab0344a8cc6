#pragma once

#include "core/Form_Skin.h"
#include "shell/Form_Principal.h"

#include <QImage>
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
