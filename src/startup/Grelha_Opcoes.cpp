/*
 * Draws a small grid of text cells, with row 0 and column 0 as fixed headings and one highlighted
 * row. Texts, row heights and column widths sit in separate lists that setRows and setCols keep at
 * matching counts. Sizes are held in twips and become pixels only for painting and hit-testing. A
 * left press moves the highlight and emits SelChange, and the release emits Click, so a listener
 * to Click finds the new row already set.
 */
#include "startup/Grelha_Opcoes.h"

#include "platform/forms/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The default row height and column width, in twips.
constexpr int Altura_Predefinida = 300;
constexpr int Largura_Predefinida = 960;
} // namespace

Grelha_Opcoes::Grelha_Opcoes(QWidget *parent, const QString &name) : QWidget(parent) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  setRows(2);
  setCols(2);
}

void Grelha_Opcoes::setRows(int n) {
  // At least one row always remains, which keeps the range given to clamp below valid.
  n = std::max(n, 1);
  while (texto_.size() < n) {
    texto_.append(QStringList(cols_, QString()));
    // A negative size means "not set" and makes RowHeight answer with the default. Zero is a real
    // size and hides the row.
    alturas_.append(-1);
  }
  texto_.resize(n);
  alturas_.resize(n);
  row_ = std::clamp(row_, 0, n - 1);
  update();
}

void Grelha_Opcoes::setCols(int n) {
  cols_ = std::max(n, 1);
  for (QStringList &linha : texto_) {
    while (linha.size() < cols_) {
      linha.append(QString());
    }
    // Cuts off the cells beyond the new count; their texts are lost even if the grid is widened
    // again.
    linha = linha.mid(0, cols_);
  }
  while (larguras_.size() < cols_) {
    larguras_.append(-1);
  }
  larguras_.resize(cols_);
  update();
}

int Grelha_Opcoes::RowHeight(int r) const {
  return r >= 0 && r < Rows() ? (alturas_[r] < 0 ? Altura_Predefinida : alturas_[r]) : 0;
}

void Grelha_Opcoes::setRowHeight(int r, int twips) {
  if (r >= 0 && r < Rows()) {
    alturas_[r] = twips;
    update();
  }
}

int Grelha_Opcoes::ColWidth(int c) const {
  return c >= 0 && c < cols_ ? (larguras_[c] < 0 ? Largura_Predefinida : larguras_[c]) : 0;
}

void Grelha_Opcoes::setColWidth(int c, int twips) {
  if (c >= 0 && c < cols_) {
    larguras_[c] = twips;
    update();
  }
}

QString Grelha_Opcoes::TextMatrix(int r, int c) const {
  return r >= 0 && r < Rows() && c >= 0 && c < cols_ ? texto_[r][c] : QString();
}

void Grelha_Opcoes::setTextMatrix(int r, int c, const QString &text) {
  if (r >= 0 && r < Rows() && c >= 0 && c < cols_) {
    texto_[r][c] = text;
    update();
  }
}

void Grelha_Opcoes::setRow(int r) {
  if (r >= 0 && r < Rows()) {
    row_ = r;
    update();
  }
}

void Grelha_Opcoes::setBackColor(const QColor &c) {
  back_ = c, update();
}
void Grelha_Opcoes::setBackColorBkg(const QColor &c) {
  bkg_ = c, update();
}
void Grelha_Opcoes::setBackColorSel(const QColor &c) {
  sel_ = c, update();
}
void Grelha_Opcoes::setBackColorFixed(const QColor &c) {
  fixed_ = c, update();
}
void Grelha_Opcoes::setForeColor(const QColor &c) {
  fore_ = c, update();
}
void Grelha_Opcoes::setForeColorSel(const QColor &c) {
  foreSel_ = c, update();
}
void Grelha_Opcoes::setForeColorFixed(const QColor &c) {
  foreFixed_ = c, update();
}
void Grelha_Opcoes::setGridColor(const QColor &c) {
  grid_ = c, update();
}

int Grelha_Opcoes::alturaPx(int r) const {
  // The fraction is dropped: at 15 twips to the pixel, both 300 and 310 twips give 20 pixels.
  return RowHeight(r) / Twips::perPixelY();
}
int Grelha_Opcoes::larguraPx(int c) const {
  return ColWidth(c) / Twips::perPixelX();
}

QRect Grelha_Opcoes::cellRect(int r, int c) const {
  int y = 0;
  for (int i = 0; i < r; ++i) {
    y += alturaPx(i);
  }
  int x = 0;
  for (int i = 0; i < c; ++i) {
    x += larguraPx(i);
  }
  return QRect(x, y, larguraPx(c), alturaPx(r));
}

int Grelha_Opcoes::rowAt(QPoint p) const {
  int y = 0;
  for (int r = 0; r < Rows(); ++r) {
    const int h = alturaPx(r);
    // The lower edge belongs to the next row: with rows of 20 pixels, y = 20 is row 1. Rows of no
    // height can't be hit, and a point below the last row gives -1.
    if (h > 0 && p.y() >= y && p.y() < y + h) {
      return r;
    }
    y += h;
  }
  return -1;
}

void Grelha_Opcoes::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), bkg_);
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < cols_; ++c) {
      const QRect cell = cellRect(r, c);
      if (cell.isEmpty()) {
        continue;
      }
      const bool fixo = r == 0 || c == 0;
      // Headings keep their own colours even in the highlighted row.
      const bool escolhida = !fixo && r == row_;
      p.fillRect(cell, fixo ? fixed_ : escolhida ? sel_ : back_);
      p.setPen(grid_);
      p.drawLine(cell.bottomLeft(), cell.bottomRight());
      p.drawLine(cell.topRight(), cell.bottomRight());
      p.setPen(fixo ? foreFixed_ : escolhida ? foreSel_ : fore_);
      p.drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, texto_[r][c]);
    }
  }
}

void Grelha_Opcoes::mousePressEvent(QMouseEvent *e) {
  premido_ = e->button() == Qt::LeftButton;
  const int r = rowAt(e->position().toPoint());
  // r > 0 rules out both the heading row and the -1 for a point outside the rows. setRow itself
  // emits nothing, so changes made by code raise no SelChange.
  if (premido_ && r > 0 && r != row_) {
    setRow(r);
    emit SelChange();
  }
}

void Grelha_Opcoes::mouseReleaseEvent(QMouseEvent *e) {
  // A release outside the widget gives no Click.
  if (premido_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    premido_ = false;
    emit Click();
  }
}
