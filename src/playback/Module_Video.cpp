#include "playback/Module_Video.h"

#include "platform/forms/Form.h"

#include <cmath>

namespace Module_Video {

QString Formatar_Tempo(double Segundos) {
  // Nearest whole number, a half to the even one (the default rounding mode).
  const double arredondado = std::nearbyint(Segundos);
  const qint64 t = std::isfinite(arredondado) && std::abs(arredondado) < 9.0e15
                       ? static_cast<qint64>(arredondado)
                       : 0;
  const qint64 s = t % 60;
  const qint64 m = (t / 60) % 60;
  const qint64 h = (t / 3600) % 24;
  const qint64 d = t / 86400;
  QString texto;
  if (d > 0) {
    texto += QString::number(d) + (d == 1 ? QStringLiteral(" day, ") : QStringLiteral(" days, "));
  }
  if (h > 0) {
    texto += QString::number(h) + ':';
  }
  texto += QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return texto;
}

long Janela_Sempre_no_Topo(QWidget *hWnd, bool Sempre) {
  if (hWnd == nullptr) {
    return 0;
  }
  if (hWnd->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != Sempre) {
    // A new flag takes a shown window down; it comes back where it was.
    const bool visivel = hWnd->isVisible();
    const QRect lugar = hWnd->geometry();
    hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, Sempre);
    if (visivel) {
      hWnd->setGeometry(lugar);
      hWnd->show();
    }
  }
  return 1;
}

void Formulario_Sempre_no_Topo(Form *Formulario, bool Sempre) {
  Janela_Sempre_no_Topo(Formulario, Sempre);
}

} // namespace Module_Video
