#pragma once

// Hands the engines what they reach of the windows (WindowHooks): the message box,
// the windows of the language refresh, the live language, and the standard error box
// for a failure in an event handler. The one
// place where these lists are written; main and the window tests call it first.
void installWindows();
