#include "platform/forms/LineFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Letters that reach highest and lowest in the texts the boxes show.
const QString Letras = QStringLiteral(u"Hbdfhklgjpqyçê");

// Below this the text stops being readable; such a box gets its letters cut instead.
constexpr int Menor_Tamanho = 6;

// The rows the letters cover, counted from the baseline: rows above it (the
// baseline's own row not included) and rows from it down.
struct Tinta {
  int acima = 0;
  int abaixo = 0;
};

// Measured as the letters are drawn, at a few places between pixels (the smoothing
// differs with the place), the faintest edges left out; kept per font.
Tinta tintaDe(const QFont &font) {
  static QHash<QString, Tinta> medidas;
  const QString chave = font.key();
  if (const auto it = medidas.constFind(chave); it != medidas.constEnd()) {
    return *it;
  }
  const QFontMetrics fm(font);
  const int base = 2 * fm.height();
  const int largura = fm.horizontalAdvance(Letras) + 2 * fm.height();
  QImage im(largura, 4 * fm.height() * 4, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setFont(font);
  p.setPen(Qt::black);
  // Four copies, a quarter pixel apart, each in a band of its own.
  for (int i = 0; i < 4; ++i) {
    p.drawText(QPointF(fm.height() + i / 4.0, base + i * 4 * fm.height()), Letras);
  }
  p.end();
  int acima = -1;
  int abaixo = -1;
  for (int y = 0; y < im.height(); ++y) {
    const int banda = y / (4 * fm.height());
    const int desde = y - banda * 4 * fm.height() - base; // from this copy's baseline
    const auto *linha = reinterpret_cast<const QRgb *>(im.constScanLine(y));
    for (int x = 0; x < largura; ++x) {
      if (qAlpha(linha[x]) > 48) {
        acima = std::max(acima, -desde);
        abaixo = std::max(abaixo, desde + 1);
        break;
      }
    }
  }
  const Tinta t = abaixo < 0 ? Tinta{fm.ascent(), fm.descent()} : Tinta{acima, abaixo};
  medidas.insert(chave, t);
  return t;
}

} // namespace

LineFit fitLine(const QFont &font, int height) {
  LineFit fit{font};
  {
    const QFontMetrics fm(font);
    if (fm.ascent() + fm.descent() <= height) {
      return fit;
    }
  }
  fit.placed = true;
  int pixels = QFontInfo(font).pixelSize();
  for (;;) {
    const Tinta t = tintaDe(fit.font);
    if (t.acima + t.abaixo <= height || pixels <= Menor_Tamanho) {
      fit.baseline = (height - t.acima - t.abaixo) / 2 + t.acima;
      return fit;
    }
    --pixels;
    fit.font.setPixelSize(pixels);
  }
}
