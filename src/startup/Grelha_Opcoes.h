#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// The preferences window's list of pages: a small grid of text rows drawn in the
// grid colours, with a hidden header row and column (height and width 0). A
// click on a row selects it.
class Grelha_Opcoes : public QWidget {
  Q_OBJECT
public:
  explicit Grelha_Opcoes(QWidget *parent = nullptr, const QString &name = {});

  int Rows() const { return int(texto_.size()); }
  void setRows(int n);
  int Cols() const { return cols_; }
  void setCols(int n);
  // In twips, as the grid control has them.
  int RowHeight(int r) const;
  void setRowHeight(int r, int twips);
  int ColWidth(int c) const;
  void setColWidth(int c, int twips);
  QString TextMatrix(int r, int c) const;
  void setTextMatrix(int r, int c, const QString &text);
  // The selected row.
  int Row() const { return row_; }
  void setRow(int r);

  void setBackColor(const QColor &c);
  void setBackColorBkg(const QColor &c);
  void setBackColorSel(const QColor &c);
  void setBackColorFixed(const QColor &c);
  void setForeColor(const QColor &c);
  void setForeColorSel(const QColor &c);
  void setForeColorFixed(const QColor &c);
  void setGridColor(const QColor &c);

  // The row under a point, or -1.
  int rowAt(QPoint p) const;
  // The pixel rectangle of a cell.
  QRect cellRect(int r, int c) const;

signals:
  void Click();
  void SelChange();

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  int alturaPx(int r) const;
  int larguraPx(int c) const;

  QList<QStringList> texto_;
  QList<int> alturas_; // twips, -1 the default
  QList<int> larguras_;
  int cols_ = 2;
  int row_ = 1;
  bool premido_ = false;
  QColor back_ = Qt::white, bkg_ = Qt::gray, sel_ = Qt::darkBlue, fixed_ = Qt::lightGray;
  QColor fore_ = Qt::black, foreSel_ = Qt::white, foreFixed_ = Qt::black, grid_ = Qt::lightGray;
};
