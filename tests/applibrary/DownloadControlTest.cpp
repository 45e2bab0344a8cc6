/*
 * Checks the download control as a widget: its fixed size, its place in a window, and its picture
 * on the highlight colour. No transfer is started here.
 */
#include "applibrary/dl.h"
#include "platform/forms/Twips.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The face is given in twips: at 15 to the pixel, 1020 by 945 is 68 by 63 pixels.
QSize face() {
  return QSize(1020 / Twips::perPixelX(), 945 / Twips::perPixelY());
}

TEST(DownloadControl, AWindowHoldsItAtItsFixedFace) {
  QWidget window;
  window.resize(400, 300);
  dl control(&window);
  EXPECT_EQ(control.parentWidget(), &window);
  EXPECT_EQ(control.objectName(), "dl");
  EXPECT_EQ(control.size(), face());

  // Whatever size the host asks, the face keeps its own; the place is the host's.
  control.Move(20, 30, 300, 200);
  EXPECT_EQ(control.geometry(), QRect(QPoint(20, 30), face()));
  control.resize(1, 1);
  EXPECT_EQ(control.size(), face());
}

TEST(DownloadControl, ShowsItsPictureOnTheHighlightColour) {
  dl control;
  const QColor highlight = control.palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(control.BackColor(), highlight);
  ASSERT_FALSE(control.Picture().isNull());

  const QImage shown = control.grab().toImage();
  // A grab is measured in device pixels, so the face is scaled before the comparison.
  ASSERT_EQ(shown.size(), face() * control.devicePixelRatioF());
  // The corner lies outside the drawing and must show the bare background.
  EXPECT_EQ(shown.pixelColor(0, 0), highlight);
  int drawn = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      drawn += shown.pixelColor(x, y) == Qt::white ? 1 : 0;
    }
  }
  EXPECT_GT(drawn, 50); // the arrow and its tray
}

} // namespace
