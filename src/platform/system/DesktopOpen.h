#pragma once

#include <QUrl>

// Opening a page or a folder with the desktop's own handler.
namespace DesktopOpen {

// Hands the address to xdg-open as one argument, in the user's environment, and
// does not wait. False when the opener could not be started.
bool open(const QUrl &url);

} // namespace DesktopOpen
