#pragma once

// How the program's windows reach the display; called before the application object
// is made.
namespace DisplaySetup {

// X11 for the program's own window placing (also under XWayland), unless the user
// chose a platform. The user's environment is noted first, for the programs the
// player starts (UserEnvironment). Called once, before anything else changes it.
void beforeApplication();

} // namespace DisplaySetup
