// The desktop tests' judge of a window being up (X11Tools::up), shown windows whose state
// the test makes itself on openbox and icewm: the active window alone, then really covered
// by a window kept above it, then with that window moved aside, then beside another program's
// window made the active one.
#include "support/WindowTestHelpers.h"
#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QWidget>

#include <string>

namespace {

TEST(X11ToolsUp, TellsAWindowOnTopFromOneCovered) {
  for (const char *windowManager : {"openbox", "icewm"}) {
    SCOPED_TRACE(windowManager);
    if (const QString why = X11Desktop::whyNot(windowManager); !why.isEmpty()) {
      GTEST_SKIP() << why.toStdString();
    }
    X11Desktop desktop;
    ASSERT_TRUE(desktop.start({}, windowManager));
    EXPECT_TRUE(desktop.runInner("X11ToolsUpInner.OnTopCoveredAndOnTopAgain"));
  }
}

bool waitUntil(const std::function<bool()> &condition) {
  return WindowTest::waitUntil(condition, 15000);
}

TEST(X11ToolsUpInner, OnTopCoveredAndOnTopAgain) {
  if (!X11Desktop::inner()) {
    GTEST_SKIP() << "runs inside X11ToolsUp";
  }
  QWidget window;
  window.setObjectName("Janela");
  window.setGeometry(200, 200, 400, 300);
  // Larger, over the window's middle, and kept above it.
  QWidget cover(nullptr, Qt::WindowStaysOnTopHint);
  cover.setObjectName("Cobertura");
  cover.setGeometry(100, 100, 600, 500);
  const auto coverId = [&cover] { return X11Tools::hexId(cover.winId()); };
  std::string said;
  const auto upNow = [&] {
    const ::testing::AssertionResult up = X11Tools::up(&window, coverId());
    said = up.message();
    return bool(up);
  };

  window.show();
  window.activateWindow();
  ASSERT_TRUE(waitUntil(upNow)) << "alone and active: " << said;

  cover.show();
  ASSERT_TRUE(waitUntil([&] { return X11Tools::viewable(&cover); }));
  // The window made active again stays below the window kept above.
  window.activateWindow();
  ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
  EXPECT_TRUE(waitUntil([&] { return !upNow(); })) << "covered, yet: " << said;
  EXPECT_NE(said.find("below the other window"), std::string::npos) << said;

  cover.move(700, 100);
  ASSERT_TRUE(waitUntil([&] { return X11Tools::placed(&cover); }));
  window.activateWindow();
  EXPECT_TRUE(waitUntil(upNow)) << "the cover moved aside: " << said;

  // Below the window, covering none of it.
  QProcess other;
  other.start("xmessage", {"-geometry", "+100+700", "another program"});
  EXPECT_TRUE(X11Tools::xdotool(
      {"search", "--sync", "--onlyvisible", "--class", "Xmessage", "windowactivate", "--sync"}));
  EXPECT_TRUE(waitUntil([&] { return !upNow(); })) << "another program active, yet: " << said;
  EXPECT_NE(said.find("-- not active"), std::string::npos) << said;
  other.kill();
  other.waitForFinished();
}

} // namespace
