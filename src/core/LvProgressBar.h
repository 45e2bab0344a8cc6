#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/PictureBox.h"

#include <QColor>
#include <QString>

// The program's progress bar: a 1-pixel white frame around the empty track
// Fundo_Barra_Progresso, which holds the filled part Barra_Progresso anchored at
// its left edge. The fill always follows Value / Max; the percentage shows only
// as the tooltip of the track and of the fill.
class LvProgressBar : public Control {
  Q_OBJECT
public:
  explicit LvProgressBar(QWidget *parent = nullptr, const QString &name = {});

  // Current amount. Setting it keeps it below Max (a value at or above Max
  // becomes Max), redraws the fill and recomputes the percentage.
  int Value() const { return value_; }
  void setValue(int v);

  // The amount of a full bar; a change shows at the next Value assignment.
  int Max = 100;

  // The percentage text of the tooltip ("00.00" pattern, regional decimal separator).
  QString percent() const { return percent_; }
  void setpercent(const QString &text);

  // Colour of the fill as a decimal colour number (red + 256 green + 65536 blue).
  // A text that is not a whole number is refused: nothing changes and false comes back.
  QString backcolor() const { return backcolor_; }
  bool setbackcolor(const QString &text);
  // Gives the fill the colour of a colour number.
  void setbcolor(long colour);

  // The percentage text of an amount: "100.00" at or above a full bar, else
  // amount / (full / 100) with at least two digits before the separator and two after.
  static QString Texto_Percentagem(int amount, int full);
  // The fill's width in pixels for an inner width, an amount and a full bar.
  static int Largura_Preenchida(int innerWidth, int amount, int full);

  PictureBox *Fundo_Barra_Progresso;
  PictureBox *Barra_Progresso;

protected:
  void resizeEvent(QResizeEvent *e) override;
  void paintEvent(QPaintEvent *e) override;

private:
  void Desenhar_Preenchimento();

  int value_ = 0;
  QString percent_ = "00.00";
  QString backcolor_;
};
