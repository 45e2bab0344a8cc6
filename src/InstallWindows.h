#pragma once

// Hands the engines what they reach of the windows (WindowHooks): the message box,
// the windows of the language refresh, the live language, the orderly end of the
// program, and the standard error box for a failure in an event handler. The one
// place where these lists are written; main and the window tests call it first.
void installWindows();

class EndSignals;
class QSessionManager;

// The ends from outside, as main connects them: the signals and the session's end
// (the session manager's "die", which Qt turns into a quit event) to closeOnSignal, the
// session manager's request to save to commitSession (while ends lives).
void connectProgramEnd(EndSignals &ends);

// The end on a signal from outside (EndSignals): the orderly end, then the process
// ends with status 0 at once, so that nothing of a modal box or a long action the
// signal came in runs on after the close.
[[noreturn]] void closeOnSignal();

// The session manager's request to save before the session ends: what the close
// writes, the program going on; the box naming a file not written only when the
// manager allows it. Nothing while the main window is not up.
void commitSession(QSessionManager &manager);
