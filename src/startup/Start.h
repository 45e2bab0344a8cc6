#pragma once

namespace Module_Geral {

// The window a start opens first.
enum class FirstWindow { Setup, Instalar };

// Reads the settings file: exactly "False" in Installed_Program means a first run.
FirstWindow firstWindow();

// The program's entry: fixes the settings-file path, puts the shipped settings file
// in place of a missing one or one that is not whole (SettingsFile), sets the
// album-scan flag and opens the first-run window or the component window. A settings
// file that cannot be read, written where it is, or put back, is told and the program ends.
void Main();

} // namespace Module_Geral
