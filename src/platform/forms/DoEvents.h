#pragma once

// Lets the pending events of the user-interface thread run from inside long work
// (a folder scan), on a time budget: they run when about kDoEventsInterval
// milliseconds have passed since the last time, so calling this for every step of
// the work costs nearly nothing and the windows still repaint and answer.
inline constexpr int kDoEventsInterval = 30;

// True when the pending events ran.
bool DoEvents();
// True when a DoEvents now would run them (the interval has passed).
bool DoEventsDue();
