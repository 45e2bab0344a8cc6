/*
 * Checks how the progress bar turns its value into a percentage text, a fill width and tooltips,
 * and how it takes its colour. Barra_Progresso is the fill and Fundo_Barra_Progresso the track
 * inside a one-pixel frame, so the fill's width is the value's share of the track. setValue
 * computes text and fill from Max as it stands at that moment, so Max has to be set first.
 */
#include "core/LvProgressBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLocale>

namespace {

// A bar whose inner area is 200 pixels wide.
struct Bar {
  // 202 less the frame's 2 leaves 200 pixels, so one percent is 2 pixels wide. Qt holds back the
  // resize event of a hidden widget until it is shown, hence show() before the events are
  // processed.
  Bar() {
    bar.resize(202, 17);
    bar.show();
    QCoreApplication::processEvents();
  }
  int fill() const { return bar.Barra_Progresso->width(); }
  LvProgressBar bar;
};

TEST(ProgressBar, NewBarIsEmptyWithItsDesignSize) {
  LvProgressBar bar;
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.Max, 100);
  EXPECT_EQ(bar.percent(), "00.00");
  EXPECT_EQ(bar.backcolor(), "");
  EXPECT_EQ(bar.size(), QSize(4305 / 15, 255 / 15)); // the test screen has 15 twips per pixel
  EXPECT_EQ(bar.Fundo_Barra_Progresso->geometry(), QRect(1, 1, bar.width() - 2, bar.height() - 2));
  EXPECT_EQ(bar.Barra_Progresso->width(), 0);
  EXPECT_EQ(bar.Barra_Progresso->height(), bar.Fundo_Barra_Progresso->height());
  EXPECT_EQ(bar.Barra_Progresso->BackColor(), QColor(52, 181, 203));
}

TEST(ProgressBar, ValueIsKeptBelowMaxAndFillsItsShare) {
  struct Case {
    int max, value, expectValue;
    const char *percent;
    int fill;
  };
  // Fill widths round to the nearest pixel: 999 of 1000 gives 199.8, so 200, though the text stays
  // at 99.90. Values above Max are cut to Max, but there is no lower limit: -5 is kept and gives
  // no fill. A Max of 0 or less gives 100.00 with an empty fill.
  const Case cases[] = {
      {100, 45, 45, "45.00", 90},     {100, 5, 5, "05.00", 10},
      {3, 1, 1, "33.33", 67},         {3, 2, 2, "66.67", 133},
      {100, 150, 100, "100.00", 200}, {100, 100, 100, "100.00", 200},
      {1000, 999, 999, "99.90", 200}, {100, 0, 0, "00.00", 0},
      {100, -5, -5, "-05.00", 0},     {0, 10, 0, "100.00", 0},
      {0, -3, -3, "100.00", 0},       {-1, 0, -1, "100.00", 0},
  };
  for (const Case &c : cases) {
    Bar b;
    b.bar.Max = c.max;
    b.bar.setValue(c.value);
    SCOPED_TRACE(testing::Message() << "Max " << c.max << ", Value " << c.value);
    EXPECT_EQ(b.bar.Value(), c.expectValue);
    EXPECT_EQ(b.bar.percent(), c.percent);
    EXPECT_EQ(b.fill(), c.fill);
    EXPECT_EQ(b.bar.Barra_Progresso->ToolTipText(), c.percent);
    EXPECT_EQ(b.bar.Fundo_Barra_Progresso->ToolTipText(), c.percent);
  }
}

TEST(ProgressBar, PercentageAndFillFollowTheCurrentValue) {
  Bar b;
  b.bar.setValue(100);
  b.bar.setValue(0);
  EXPECT_EQ(b.bar.Value(), 0);
  EXPECT_EQ(b.bar.percent(), "00.00");
  EXPECT_EQ(b.fill(), 0);
  // A new Max shows only at the next assignment.
  b.bar.setValue(50);
  b.bar.Max = 200;
  EXPECT_EQ(b.fill(), 100);
  // Setting the same value again is not skipped: 50 of 200 is now a quarter, so 50 pixels.
  b.bar.setValue(50);
  EXPECT_EQ(b.fill(), 50);
  EXPECT_EQ(b.bar.percent(), "25.00");
}

TEST(ProgressBar, FillSurvivesRepaintsHidingAndResizing) {
  Bar b;
  b.bar.setbackcolor("255"); // pure red
  b.bar.setValue(60);
  b.bar.hide();
  b.bar.show();
  b.bar.repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(b.fill(), 120);
  const QImage shot = b.bar.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(0, 8)), QColor(Qt::white)) << "frame";
  EXPECT_EQ(QColor(shot.pixel(1, 8)), QColor(255, 0, 0)) << "start of the fill";
  // 60 percent covers columns 1 to 120, after the frame in column 0.
  EXPECT_EQ(QColor(shot.pixel(120, 8)), QColor(255, 0, 0)) << "end of the fill";
  EXPECT_NE(QColor(shot.pixel(122, 8)), QColor(255, 0, 0)) << "empty track";

  b.bar.resize(102, 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(b.bar.Fundo_Barra_Progresso->geometry(), QRect(1, 1, 100, 8));
  EXPECT_EQ(b.fill(), 60);
  EXPECT_EQ(b.bar.Barra_Progresso->height(), 8);
}

TEST(ProgressBar, PercentUsesTheRegionalDecimalSeparator) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  LvProgressBar bar;
  bar.Max = 3;
  bar.setValue(1);
  EXPECT_EQ(bar.percent(), "33,33");
  bar.setValue(3);
  EXPECT_EQ(bar.percent(), "100.00") << "the full bar's text is fixed";
  // The default locale is shared by the whole process, so it has to be put back for the tests that
  // follow.
  QLocale::setDefault(before);
  EXPECT_EQ(LvProgressBar::Texto_Percentagem(1, 3), "33.33");
}

TEST(ProgressBar, BackcolorTakesADecimalColourNumber) {
  LvProgressBar bar;
  // Red is the lowest of the three bytes and blue the highest, giving 4223467 here.
  const QString orange = QString::number(235 + 113 * 256 + 64 * 65536);
  EXPECT_TRUE(bar.setbackcolor(orange));
  EXPECT_EQ(bar.backcolor(), orange);
  EXPECT_EQ(bar.Barra_Progresso->BackColor(), QColor(235, 113, 64));

  for (const char *bad : {"", "orange", "12x", "1.5"}) {
    EXPECT_FALSE(bar.setbackcolor(bad)) << bad;
    EXPECT_EQ(bar.backcolor(), orange);
    EXPECT_EQ(bar.Barra_Progresso->BackColor(), QColor(235, 113, 64));
  }
  bar.setbcolor(0xFF0000);
  EXPECT_EQ(bar.Barra_Progresso->BackColor(), QColor(0, 0, 255));
  bar.setpercent("12.34");
  EXPECT_EQ(bar.Barra_Progresso->ToolTipText(), "12.34");
}

} // namespace
