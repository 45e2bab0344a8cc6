#pragma once

#include <QString>

// Opening a web page in the user's browser.
namespace WebAddress {

// True for an http or https address with a host.
bool isWebAddress(const QString &address);

// Opens an http or https address with the desktop's handler (DesktopOpen); anything else
// (a file, a program, another scheme) opens nothing. True when it was handed over.
bool open(const QString &address);

} // namespace WebAddress
