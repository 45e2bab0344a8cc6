#include "platform/forms/DisplaySetup.h"

#include <QByteArray>
#include <QtGlobal>

namespace DisplaySetup {

void beforeApplication() {
  // The program places and moves its own windows, which needs X11.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // Most repaints are small (the time, a knob) and come a few times a second. Through
  // shared memory each waits on a round trip to the X server before the next paint of
  // that place and wakes the program again with the server's completion event; sent
  // with the request, a repaint costs neither.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
}

} // namespace DisplaySetup
