// Centring on the work area of a real desktop whose panel keeps its room at the top
// or at the left edge, so that the work area does not start at 0,0. The outer case
// makes the desktop (X11Desktop) and runs the inner case on it; both are skipped in
// any other run.
#include "core/WindowKit.h"

#include "support/WindowTestHelpers.h"
#include "support/X11Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(X11WorkAreaCentring, WindowsCentreInAWorkAreaAwayFromTheOrigin) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  for (const char *edge : {"top", "left"}) {
    SCOPED_TRACE(edge);
    X11Desktop desktop;
    ASSERT_TRUE(desktop.start(edge));
    EXPECT_NE(desktop.workArea().topLeft(), QPoint(0, 0));
    EXPECT_TRUE(desktop.runInner("X11WorkAreaCentringInner.AWindowOpensInTheMiddle"));
  }
}

TEST(X11WorkAreaCentringInner, AWindowOpensInTheMiddle) {
  if (!X11Desktop::inner()) {
    GTEST_SKIP() << "runs inside X11WorkAreaCentring";
  }
  const QRect area = X11Desktop::innerWorkArea();
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), area);
  // Even and odd sizes: an odd one leaves half a pixel over.
  for (const QSize size : {QSize(400, 300), QSize(301, 201), QSize(860, 640)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(size);
    Module_Geral::centreOnScreen(&w);
    w.show();
    // Where the X server shows it, once the window manager has placed it.
    ASSERT_TRUE(WindowTest::waitUntil(
        [&w] { return w.isVisible() && w.windowHandle()->isExposed(); }, 10000));
    WindowTest::settle();
    const QRect shown(w.mapToGlobal(QPoint(0, 0)), w.size());
    EXPECT_TRUE(area.contains(shown));
    EXPECT_LE((shown.center() - area.center()).manhattanLength(), 2)
        << shown.x() << "," << shown.y() << " in " << area.x() << "," << area.y() << " "
        << area.width() << "x" << area.height();
  }
}

} // namespace
