#pragma once

// How the program's windows reach the display; called before the application object
// is made.
namespace DisplaySetup {

// X11 for the program's own window placing (also under XWayland), unless the user
// chose a platform. Shared memory for repaints is Qt's own choice (the user's
// QT_XCB_NO_MITSHM, when set, still turns it off).
void beforeApplication();

} // namespace DisplaySetup
