#pragma once

#include "platform/forms/Control.h"

#include <QColor>
#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

class LightControl;
class LightHost;

// A picture box: a background colour, a picture at its top left, and a kept
// painting (what PaintPicture draws stays until Cls, also across repaints). It also
// holds lightweight controls (LightControl), painted over its painting.
class PictureBox : public Control {
  Q_OBJECT
public:
  explicit PictureBox(QWidget *parent = nullptr, const QString &name = {});
  ~PictureBox() override;

  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap &p);
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor &c);
  bool AutoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool on) { autoRedraw_ = on; }

  // Draws a picture (or a part of it, from the source rectangle) stretched into
  // the given rectangle of the kept painting; a width or height below 0 takes the picture's.
  void PaintPicture(const QPixmap &picture, int x, int y, int width = -1, int height = -1,
                    int srcX = 0, int srcY = 0, int srcWidth = -1, int srcHeight = -1);
  // Clears the kept painting.
  void Cls();
  // A painting made from the box's size: run now, and again each time the box is
  // given a new size, so that it covers the box as shown. One painting per box: a
  // later one takes the place of the earlier.
  void setPainting(std::function<void(PictureBox &)> paint);
  // The kept painting as it stands (transparent where nothing was painted).
  QPixmap Image() const { return canvas_; }
  // The lightweight controls it holds, bottom to top.
  std::vector<LightControl *> lightControls() const;

protected:
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool event(QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  friend class LightControl;
  // Made with the first lightweight control.
  LightHost &lightHost();
  void ensureCanvas(const QSize &size);

  std::unique_ptr<LightHost> light_;

  QPixmap picture_;
  QPixmap canvas_;
  std::function<void(PictureBox &)> painting_;
  QColor back_;
  bool autoRedraw_ = true;
};
