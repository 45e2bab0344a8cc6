/*
 * Checks on a real X display that video reaches the screen and that mouse events over the picture
 * arrive as signals of the player. The tests skip on any platform but xcb and choose the output
 * mode before they make a player. Pixels are grabbed from the screen and counted by litPixels,
 * repeatedly until a limit, since the Playing state alone does not prove that a frame is visible.
 */
#include "../PlayerTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace playertest;

namespace {

// Pixels of the rectangle that are clearly not black.
int litPixels(const QImage &image, const QRect &r) {
  // QRect's right and bottom are the last pixels inside it, so the loops with <= visit exactly
  // width times height pixels. The rectangle must lie within the image.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The sum of the channels decides: (20, 20, 20) gives 60 and still counts as black, (21, 20,
      // 20) is lit.
      if (c.red() + c.green() + c.blue() > 60) {
        ++n;
      }
    }
  }
  return n;
}

} // namespace

TEST(VideoWidgetTest, PlayingVideoFillsTheWidgetAndTheMouseReachesTheProgram) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs an X server";
  }
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::NoAudio);
  QWidget window;
  window.resize(640, 240);
  // The audible player and its muted mirror, side by side.
  auto *audible = new MediaPlayer(&window, QStringLiteral("Wmp"));
  auto *mirror = new MediaPlayer(&window, QStringLiteral("Wmp"));
  audible->setGeometry(0, 0, 320, 240);
  mirror->setGeometry(320, 0, 320, 240);
  mirror->settings()->setMute(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Each record is {button, shift state, x, y} in the order of the signal's arguments.
  QList<QList<int>> clicks, moves;
  QObject::connect(audible, &MediaPlayer::Click, &window, [&](int b, int s, int x, int y) {
    clicks.append({b, s, x, y});
  });
  QObject::connect(audible, &MediaPlayer::MouseMove, &window, [&](int b, int s, int x, int y) {
    moves.append({b, s, x, y});
  });

  audible->setURL(testMedia().video);
  mirror->setURL(testMedia().video);
  ASSERT_TRUE(waitUntil([&] {
    return audible->playState() == PlayState::Playing && mirror->playState() == PlayState::Playing;
  }));

  // The 4:3 picture fills each 4:3 player: every quarter of both shows it.
  const auto quartersLit = [&] {
    const QImage shot = window.screen()->grabWindow(window.winId(), 0, 0, 640, 240).toImage();
    // px is the left edge of each player, 0 and 320; qx and qy pick its quarter.
    for (int px = 0; px < 640; px += 320) {
      for (int qx = 0; qx < 2; ++qx) {
        for (int qy = 0; qy < 2; ++qy) {
          // A quarter is 160x120; a margin of 10 on each side leaves 140x100. The last one checked
          // starts at (490, 130).
          const QRect quarter(px + qx * 160 + 10, qy * 120 + 10, 140, 100);
          // 3500 of the 14000 pixels are enough, so dark parts of the picture do not fail the
          // check.
          if (litPixels(shot, quarter) < quarter.width() * quarter.height() / 4) {
            return false;
          }
        }
      }
    }
    return true;
  };
  EXPECT_TRUE(waitUntil(quartersLit, 15000));

  // Pointer over the picture: the player, not the video surface, reports it.
  QTest::mouseMove(window.windowHandle(), QPoint(150, 100));
  ASSERT_TRUE(waitUntil([&] { return !moves.isEmpty(); }, 5000));
  // No button, no modifier. The audible player sits at (0, 0), so window and player coordinates
  // are the same.
  EXPECT_EQ(moves.last(), (QList<int>{0, 0, 150, 100}));
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
  ASSERT_TRUE(waitUntil([&] { return !clicks.isEmpty(); }, 5000));
  EXPECT_EQ(clicks.last(), (QList<int>{1, 0, 100, 80}));
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
  ASSERT_TRUE(waitUntil([&] { return clicks.size() == 2; }, 5000));
  // The right button is reported as 2, the left as 1, and Shift as 1 in the second value.
  EXPECT_EQ(clicks.last(), (QList<int>{2, 1, 10, 20}));
}

TEST(VideoWidgetTest, VideoStartedWhileHiddenShowsOnceTheWindowOpens) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs an X server";
  }
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::NoAudio);
  // The video window is loaded hidden and its player given the item first.
  QWidget window;
  window.resize(320, 240);
  auto *player = new MediaPlayer(&window, QStringLiteral("Wmp"));
  player->setGeometry(0, 0, 320, 240);
  player->setURL(testMedia().video);
  // Playback must begin although the window has never been shown; only then is it opened.
  ASSERT_TRUE(waitUntil([&] { return player->playState() == PlayState::Playing; }));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(waitUntil(
      [&] {
        const QImage shot = window.screen()->grabWindow(window.winId(), 0, 0, 320, 240).toImage();
        // More than half of the 66000 pixels inside the margin must be lit.
        return litPixels(shot, QRect(10, 10, 300, 220)) > 300 * 220 / 2;
      },
      15000));
}
