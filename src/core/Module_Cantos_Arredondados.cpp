#include "core/Module_Cantos_Arredondados.h"

#include <QRegion>
#include <QWidget>

#include <cmath>

namespace {

constexpr int Diametro_Canto = 7;

// How many pixels of each of the corner rows lie outside the corner ellipse,
// from the outer row inwards (a pixel is inside when its centre is).
QList<int> recuos(int diametro) {
  const double r = diametro / 2.0;
  QList<int> out;
  for (int y = 0; y < diametro / 2 + 1; ++y) {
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
  Janela->setMask(roundedRegion(Janela->width(), Janela->height(), Diametro_Canto));
  Janela->update();
}

QRegion roundedRegion(int w, int h, int diameter) {
  const QList<int> cantos = recuos(diameter);
  QRegion regiao(0, 0, w, h);
  for (int y = 0; y < cantos.size(); ++y) {
    const int k = cantos[y];
    regiao -= QRegion(0, y, k, 1);
    regiao -= QRegion(w - k, y, k, 1);
    regiao -= QRegion(0, h - 1 - y, k, 1);
    regiao -= QRegion(w - k, h - 1 - y, k, 1);
  }
  return regiao;
}

} // namespace Module_Cantos_Arredondados
