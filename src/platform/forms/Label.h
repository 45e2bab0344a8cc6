#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/LineFit.h"

#include <QColor>

#include <optional>

// A label: plain text (never rich text), drawn transparent or on its back colour.
// With AutoSize on it takes the size of its text.
class Label : public Control {
  Q_OBJECT
public:
  explicit Label(QWidget *parent = nullptr, const QString &name = {});

  QString Caption() const { return caption_; }
  void setCaption(const QString &text);
  // Horizontal alignment: 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  QColor ForeColor() const { return fore_; }
  void setForeColor(const QColor &c);
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor &c);
  // 0 transparent, 1 opaque.
  int BackStyle() const { return backStyle_; }
  void setBackStyle(int s);
  void setFont(const QFont &f);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  void fitToText();
  // The line's fit to the label's height, measured once per font and height.
  struct Placed {
    QFont font;
    int height = 0;
    LineFit fit;
    int top = 0; // of the text's box, when placed
  };
  const Placed &placed();

  QString caption_;
  int alignment_ = 0;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  QColor fore_ = Qt::black;
  QColor back_;
  int backStyle_ = 0;
  std::optional<Placed> placed_;
};
