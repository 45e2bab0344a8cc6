// Which activation of a notification-area icon is a press and which a double-click, as an
// XEmbed tray and a StatusNotifier panel report a person's clicks (each list within the
// double-click interval).
#include "playback/TrayClicks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Reason = QSystemTrayIcon::ActivationReason;

TEST(TrayClicks, PressesAndDoubleClicksFromEitherKindOfTray) {
  const struct {
    const char *what;
    std::vector<Reason> activations;
    std::vector<int> messages;
  } cases[] = {
      {"a press", {Reason::Trigger}, {513}},
      {"XEmbed double-click", {Reason::Trigger, Reason::DoubleClick}, {513, 515}},
      {"StatusNotifier double-click", {Reason::Trigger, Reason::Trigger}, {513, 515}},
      {"StatusNotifier triple click",
       {Reason::Trigger, Reason::Trigger, Reason::Trigger},
       {513, 515, 513}},
      {"XEmbed triple click",
       {Reason::Trigger, Reason::DoubleClick, Reason::Trigger},
       {513, 515, 513}},
      {"the right and middle buttons", {Reason::Context, Reason::MiddleClick}, {0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TrayClicks clicks;
    std::vector<int> messages;
    for (Reason r : c.activations) {
      messages.push_back(clicks.message(r));
    }
    EXPECT_EQ(messages, c.messages);
  }
}

} // namespace
