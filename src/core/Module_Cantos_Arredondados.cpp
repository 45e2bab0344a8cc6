#include "core/Module_Cantos_Arredondados.h"

#include <QRegion>
#include <QWidget>

#include <cmath>

namespace {

constexpr int Diametro_Canto = 7;

// How many pixels of each of the corner rows lie outside the corner ellipse,
// from the outer row inwards (a pixel is inside when its centre is).
QList<int> recuos() {
  const double r = Diametro_Canto / 2.0;
  QList<int> out;
  for (int y = 0; y < Diametro_Canto / 2 + 1; ++y) {
    const double dy = r - (y + 0.5);
    if (dy <= 0) {
      break;
    }
    const double dx = r - std::sqrt(r * r - dy * dy);
    const int recuo = static_cast<int>(std::ceil(dx - 0.5));
    if (recuo <= 0) {
      break;
    }
    out << recuo;
  }
  return out;
}

} // namespace

namespace Module_Cantos_Arredondados {

void Arredondar_Cantos(QWidget *Janela) {
  const int w = Janela->width();
  const int h = Janela->height();
  const QList<int> cantos = recuos();
  QRegion regiao(0, 0, w, h);
  for (int y = 0; y < cantos.size(); ++y) {
    const int k = cantos[y];
    regiao -= QRegion(0, y, k, 1);
    regiao -= QRegion(w - k, y, k, 1);
    regiao -= QRegion(0, h - 1 - y, k, 1);
    regiao -= QRegion(w - k, h - 1 - y, k, 1);
  }
  Janela->setMask(regiao);
  Janela->update();
}

} // namespace Module_Cantos_Arredondados
