#include "platform/forms/DisplaySetup.h"

#include "platform/system/UserEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

namespace DisplaySetup {

void beforeApplication() {
  UserEnvironment::remember({"QT_QPA_PLATFORM"});
  // The program places and moves its own windows, which needs X11.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

} // namespace DisplaySetup
