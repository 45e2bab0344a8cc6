#include "platform/forms/ControlFocus.h"

#include "platform/forms/EventGuard.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The control each window last reported as entered and not yet as left.
struct Entered {
  QPointer<QWidget> window;
  QPointer<QWidget> control;
  FocusReporter *reporter = nullptr;
};

std::vector<Entered> &enteredControls() {
  static std::vector<Entered> entered;
  return entered;
}

Entered &enteredIn(QWidget *window) {
  std::vector<Entered> &all = enteredControls();
  all.erase(std::remove_if(all.begin(), all.end(), [](const Entered &e) { return !e.window; }),
            all.end());
  const auto it = std::find_if(all.begin(), all.end(),
                               [window](const Entered &e) { return e.window == window; });
  if (it != all.end()) {
    return *it;
  }
  return all.emplace_back(Entered{window, nullptr, nullptr});
}

void report(FocusReporter *reporter, bool entered) {
  EventGuard::run([&] { reporter->reportFocus(entered); });
}

} // namespace

namespace ControlFocus {

void focusIn(QWidget *control, FocusReporter *reporter) {
  QWidget *window = control->window();
  Entered &e = enteredIn(window);
  if (e.control == control) {
    return; // back from a deactivation or a popup
  }
  const QPointer<QWidget> before = e.control;
  FocusReporter *const beforeReporter = e.reporter;
  e.control = control;
  e.reporter = reporter;
  // The focus moved while the window was inactive.
  if (before) {
    report(beforeReporter, false);
  }
  // Its handlers may have moved the focus on again, and made windows (e may be stale).
  const Entered &now = enteredIn(window);
  if (now.control == control) {
    report(reporter, true);
  }
}

void focusOut(QWidget *control, FocusReporter *reporter, Qt::FocusReason reason) {
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
    return;
  }
  Entered &e = enteredIn(control->window());
  if (e.control != control) {
    return;
  }
  e.control = nullptr;
  e.reporter = nullptr;
  report(reporter, false);
}

} // namespace ControlFocus
