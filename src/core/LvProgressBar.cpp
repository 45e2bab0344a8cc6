/*
 * Shows progress as a coloured box inside a track box. setValue limits the amount, then updates
 * the tooltip text and the fill; a resize lays both boxes out again from the stored value. The
 * control paints itself white, which stays visible as the frame around the track.
 */
#include "core/LvProgressBar.h"

#include "platform/forms/Twips.h"

#include <QLocale>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
// The lowest byte is red, then green, then blue: 13350196 gives (52, 181, 203). Higher bits are
// ignored.
QColor fromColourNumber(long n) {
  return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                static_cast<int>((n >> 16) & 0xFF));
}
} // namespace

LvProgressBar::LvProgressBar(QWidget *parent, const QString &name) : Control(parent, name) {
  Fundo_Barra_Progresso = new PictureBox(this, "Fundo_Barra_Progresso");
  Fundo_Barra_Progresso->setBackColor(palette().color(QPalette::Base));
  Barra_Progresso = new PictureBox(Fundo_Barra_Progresso, "Barra_Progresso");
  Barra_Progresso->setBackColor(QColor(52, 181, 203));
  Fundo_Barra_Progresso->setToolTipText(percent_);
  Barra_Progresso->setToolTipText(percent_);
  // At 15 twips per pixel this is 287 by 17 pixels.
  resize(4305 / Twips::perPixelX(), 255 / Twips::perPixelY());
  Desenhar_Preenchimento();
}

QString LvProgressBar::Texto_Percentagem(int amount, int full) {
  // A bar with nothing to do counts as done.
  if (amount >= full || full <= 0) {
    return "100.00";
  }
  const double ratio = static_cast<double>(amount) / (static_cast<double>(full) / 100.0);
  // Formatting the absolute value lets the zero padding go before the digits, with the sign added
  // afterwards: -5 of 100 gives "-05.00". A tiny negative that rounds to "00.00" gets no sign.
  QString text = QString::number(std::fabs(ratio), 'f', 2);
  if (text.indexOf('.') < 2) {
    text.prepend(QString(2 - text.indexOf('.'), '0'));
  }
  if (ratio < 0 && text != "00.00") {
    text.prepend('-');
  }
  // The separator is swapped last, because the steps above look for a point.
  return text.replace('.', QLocale().decimalPoint());
}

int LvProgressBar::Largura_Preenchida(int innerWidth, int amount, int full) {
  if (full <= 0 || amount <= 0 || innerWidth <= 0) {
    return 0;
  }
  const double fraction = std::min(1.0, static_cast<double>(amount) / static_cast<double>(full));
  // Halves round up: 50 of 100 in 285 pixels is 142.5 and fills 143.
  return static_cast<int>(std::lround(innerWidth * fraction));
}

void LvProgressBar::setValue(int v) {
  // Only the upper end is limited; a negative amount is kept, with an empty fill and a negative
  // percentage.
  value_ = v < Max ? v : Max;
  setpercent(Texto_Percentagem(value_, Max));
  Desenhar_Preenchimento();
}

void LvProgressBar::setpercent(const QString &text) {
  percent_ = text;
  Fundo_Barra_Progresso->setToolTipText(percent_);
  Barra_Progresso->setToolTipText(percent_);
}

bool LvProgressBar::setbackcolor(const QString &text) {
  bool ok = false;
  const long n = text.trimmed().toLong(&ok);
  if (!ok) {
    return false;
  }
  // Keeps the text as given, surrounding spaces included, and only once it has parsed.
  backcolor_ = text;
  setbcolor(n);
  return true;
}

void LvProgressBar::setbcolor(long colour) {
  Barra_Progresso->setBackColor(fromColourNumber(colour));
}

void LvProgressBar::Desenhar_Preenchimento() {
  // Laid out from the control's own size, which holds even before a hidden bar
  // has had its resize event.
  const int inner = std::max(0, width() - 2);
  const int innerHeight = std::max(0, height() - 2);
  Fundo_Barra_Progresso->setGeometry(1, 1, inner, innerHeight);
  Barra_Progresso->setGeometry(0, 0, Largura_Preenchida(inner, value_, Max), innerHeight);
}

void LvProgressBar::resizeEvent(QResizeEvent *e) {
  Control::resizeEvent(e);
  Desenhar_Preenchimento();
}

void LvProgressBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
}
