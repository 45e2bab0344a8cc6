#pragma once

class QWidget;

namespace X11InitialState {

// Makes the next map of the window come up in the normal state. Qt marks a window it
// minimises as one to map iconic and keeps that mark when the window manager restores
// the window, so a window once minimised would come back iconic after a hide and a
// show. Does nothing off the X11 platform or before the window has its native window.
void setNormal(const QWidget *window);

} // namespace X11InitialState
