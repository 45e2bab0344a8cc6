#include "platform/forms/EventGuard.h"

#include <QSet>
#include <QTimer>
#include <QtDebug>

namespace EventGuard {

namespace {

Reporter &reporter() {
  static Reporter r;
  return r;
}

bool &reporting() {
  static bool on = false;
  return on;
}

// Layout failures already reported: a window resized again reports nothing new.
QSet<QString> &reportedLayout() {
  static QSet<QString> seen;
  return seen;
}

void deliver(const QString &description) {
  if (reporting() || !reporter()) {
    qCritical("%s", qUtf8Printable(description));
    return;
  }
  reporting() = true;
  // The reporter shows a box; should it fail in turn, the failure is only logged.
  try {
    reporter()(description);
  } catch (const std::exception &e) {
    qCritical("%s; while reporting: %s", qUtf8Printable(description), e.what());
  } catch (...) {
    qCritical("%s", qUtf8Printable(description));
  }
  reporting() = false;
}

} // namespace

void setReporter(Reporter r) {
  reporter() = std::move(r);
}

void report(const QString &description, Context context) {
  if (context == Context::Handler) {
    deliver(description);
    return;
  }
  if (reportedLayout().contains(description)) {
    return;
  }
  reportedLayout().insert(description);
  if (!reporter()) {
    qCritical("%s", qUtf8Printable(description));
    return;
  }
  QTimer::singleShot(0, [description] { deliver(description); });
}

} // namespace EventGuard
