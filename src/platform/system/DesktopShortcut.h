#pragma once

#include <QString>

// A shortcut on the user's desktop: a freedesktop ".desktop" launcher file.
namespace DesktopShortcut {

struct Shortcut {
  QString Name;             // shown under the icon
  QString TargetPath;       // the program to start
  QString Description;      // the launcher's comment
  QString WorkingDirectory; // the folder the program starts in
  QString IconLocation;     // an icon file or an icon-theme name
};

// The user's desktop folder: what `xdg-user-dir DESKTOP` answers, else ~/Desktop.
QString desktopFolder();

// One argument of an Exec line, quoted as the Desktop Entry rules ask when it holds
// a reserved character, then escaped as a string value.
QString execArgument(const QString &argument);

// The launcher file's text.
QString entryText(const Shortcut &shortcut);

// Writes the launcher file (replacing one of that name) and makes it executable;
// its folder is made when missing. False when the file could not be written.
bool save(const QString &file, const Shortcut &shortcut);

} // namespace DesktopShortcut
