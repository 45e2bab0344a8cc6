#pragma once

#include <QString>
#include <QStringList>

// Components: shared libraries shipped in the program's Components folder that must
// also be present in the system's component folder, where each registers itself.
namespace Components {

// The system's component folder: $XDG_DATA_HOME/corvidane/components
// (~/.local/share/corvidane/components when XDG_DATA_HOME is unset or not absolute).
QString systemFolder();

// The patterns of component files: "*.ocx", "*.dll", "*.tlb" and "*.so".
QStringList patterns();

// The component files of a folder in name order (case ignored). False when the
// folder does not exist or cannot be read.
bool list(const QString &folder, QStringList &names);

// Results of registerLibrary.
enum Result {
  NothingDone = 0,  // empty path, or no worker thread could be started
  NotLoaded = 1,    // the library does not load
  NoEntry = 2,      // the library has no entry of the asked name
  TimedOut = 3,     // the entry did not end within the wait
  Registered = 4,   // DllRegisterServer ran to its end
  Unregistered = 5, // DllUnregisterServer ran to its end
};

constexpr int DefaultWaitMs = 10000;

// Loads the library at path and runs its entry on a worker thread: mode 1 runs
// `extern "C" int DllRegisterServer(void)`, any other mode DllUnregisterServer
// (the entry's own result is not looked at). Waits at most waitMs for it. After a
// time-out the worker runs on and the library stays loaded until the entry returns;
// in every other case the library is released before this returns.
int registerLibrary(const QString &path, int mode, int waitMs = DefaultWaitMs);

} // namespace Components
