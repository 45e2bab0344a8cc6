#pragma once

// How the program's windows reach the display; called before the application object
// is made.
namespace DisplaySetup {

// X11 for the program's own window placing (also under XWayland), and repaints
// sent with their X requests rather than through shared memory. A user's own
// setting of either is kept.
void beforeApplication();

} // namespace DisplaySetup
