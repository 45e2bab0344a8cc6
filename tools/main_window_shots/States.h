#pragma once

#include <QString>

#include <vector>

class Form_Principal;
class QWidget;

// The named states the screenshot program puts the main window in. Every state
// starts from a new window opened as the program opens it (openWindow), at the
// created size of 1370 x 746; its function then changes what it shows. A new state
// is one function and one row of the table in States.cpp (the playback windows'
// states in PlaybackStates.cpp).
namespace MainWindowShots {

struct State {
  const char *name;
  void (*apply)(Form_Principal &w);
  // The window the picture shows; none: the main window.
  QWidget *(*shot)(Form_Principal &w) = nullptr;
};

const std::vector<State> &states();
// The states of the compact player, the tray pop-up, the video and playlist windows
// and the video pane.
std::vector<State> playbackStates();
// The album view's tiles, scrolled and opened, and the sidebar's playlist entries.
std::vector<State> albumStates();
// The online pages' tabs, logged out and logged in (OnlineStates.cpp).
std::vector<State> onlineStates();

// Loads the main window and runs its start: skin, texts, the grid layouts, the music
// page in view mode 0 and the layout, at the created size.
Form_Principal &openWindow();

// Lays the window out at a size, until the layout is settled.
void layOut(Form_Principal &w, int width, int height);

} // namespace MainWindowShots
