// Which activation of a notification-area icon is a press and which a double-click, as an
// XEmbed tray and a StatusNotifier panel report a person's clicks, each at its time.
#include "playback/TrayClicks.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <utility>
#include <vector>

namespace {

using Reason = QSystemTrayIcon::ActivationReason;

TEST(TrayClicks, PressesAndDoubleClicksFromEitherKindOfTray) {
  const qint64 in = QApplication::doubleClickInterval();
  const struct {
    const char *what;
    std::vector<std::pair<Reason, qint64>> activations; // with their times in ms
    std::vector<int> messages;
  } cases[] = {
      {"a press", {{Reason::Trigger, 0}}, {513}},
      {"XEmbed double-click", {{Reason::Trigger, 0}, {Reason::DoubleClick, 80}}, {513, 515}},
      {"StatusNotifier double-click", {{Reason::Trigger, 0}, {Reason::Trigger, 80}}, {513, 515}},
      {"StatusNotifier clicks at the interval's end",
       {{Reason::Trigger, 0}, {Reason::Trigger, in}},
       {513, 515}},
      {"StatusNotifier clicks further apart",
       {{Reason::Trigger, 0}, {Reason::Trigger, in + 1}, {Reason::Trigger, 2 * in + 2}},
       {513, 513, 513}},
      {"StatusNotifier triple click",
       {{Reason::Trigger, 0}, {Reason::Trigger, 80}, {Reason::Trigger, 160}},
       {513, 515, 513}},
      {"XEmbed triple click",
       {{Reason::Trigger, 0}, {Reason::DoubleClick, 80}, {Reason::Trigger, 160}},
       {513, 515, 513}},
      {"the right and middle buttons", {{Reason::Context, 0}, {Reason::MiddleClick, 80}}, {0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TrayClicks clicks;
    std::vector<int> messages;
    for (const auto &[reason, atMs] : c.activations) {
      messages.push_back(clicks.message(reason, 1000000 + atMs));
    }
    EXPECT_EQ(messages, c.messages);
  }
}

} // namespace
