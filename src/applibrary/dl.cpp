/*
 * Implements a picture box of fixed size that fronts a download engine. The constructor ties the
 * engine's notices to the control's members of the same names, then fixes the size and draws the
 * picture to match. Later resizes are brought back to that size, which is worked out from twips on
 * each request.
 */
#include "applibrary/dl.h"

#include "platform/forms/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QResizeEvent>

namespace {

// The built-in picture: an arrow down into a tray, drawn for the face's size.
QPixmap Imagem_Embutida(const QSize &Tamanho) {
  QPixmap Imagem(Tamanho);
  Imagem.fill(Qt::transparent);
  QPainter p(&Imagem);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = Tamanho.width(), h = Tamanho.height();
  // The drawing fills a centred square of 70% of the shorter side. A 100 by 60 face gives a side
  // of 42 at (29, 9) and a pen 3.5 wide; the pen never gets thinner than 2.
  const qreal Lado = std::min(w, h) * 0.7;
  const QRectF Area((w - Lado) / 2, (h - Lado) / 2, Lado, Lado);
  QPen Caneta(Qt::white, std::max<qreal>(2.0, Lado / 12));
  Caneta.setCapStyle(Qt::RoundCap);
  Caneta.setJoinStyle(Qt::RoundJoin);
  p.setPen(Caneta);
  // The tray.
  QPainterPath Tabuleiro;
  Tabuleiro.moveTo(Area.left(), Area.top() + Lado * 0.65);
  Tabuleiro.lineTo(Area.left(), Area.bottom());
  Tabuleiro.lineTo(Area.right(), Area.bottom());
  Tabuleiro.lineTo(Area.right(), Area.top() + Lado * 0.65);
  p.drawPath(Tabuleiro);
  // The arrow.
  const qreal x = Area.center().x();
  // The shaft ends at 75% of the height, below the tray's rim at 65% but above its floor.
  p.drawLine(QPointF(x, Area.top()), QPointF(x, Area.top() + Lado * 0.75));
  QPainterPath Ponta;
  Ponta.moveTo(x - Lado * 0.25, Area.top() + Lado * 0.5);
  Ponta.lineTo(x, Area.top() + Lado * 0.75);
  Ponta.lineTo(x + Lado * 0.25, Area.top() + Lado * 0.5);
  p.drawPath(Ponta);
  return Imagem;
}

} // namespace

dl::dl(QWidget *parent, const QString &name) : PictureBox(parent, name) {
  connect(&Motor_, &DownloadEngine::DownloadErrors, this, &dl::DownloadErrors);
  connect(&Motor_, &DownloadEngine::DownloadEvents, this, &dl::DownloadEvents);
  connect(&Motor_, &DownloadEngine::DowloadComplete, this, &dl::DowloadComplete);
  connect(&Motor_, &DownloadEngine::DownloadProgress, this, &dl::DownloadProgress);
  setBackColor(palette().color(QPalette::Active, QPalette::Highlight));
  // The layout limits hold the face's size at once, shown or not.
  setFixedSize(Tamanho_Fixo());
  setPicture(Imagem_Embutida(Tamanho_Fixo()));
}

QSize dl::Tamanho_Fixo() const {
  // A twip is 1/1440 inch, so the pixel size depends on the screen's resolution.
  return QSize(Largura_Twips / Twips::perPixelX(), Altura_Twips / Twips::perPixelY());
}

void dl::UserControl_Resize() {
  // resize() can bring on another resizeEvent, which calls this again; the comparison ends that
  // cycle once the size fits.
  if (size() != Tamanho_Fixo()) {
    resize(Tamanho_Fixo());
  }
}

void dl::resizeEvent(QResizeEvent *e) {
  PictureBox::resizeEvent(e);
  UserControl_Resize();
}
