#pragma once

#include <QElapsedTimer>

#include <functional>

// Keeps the windows answering while the user-interface thread waits for a transfer
// (a request, a download, a mail), so windows repaint and take clicks, keys and
// timers meanwhile. Either the events run inside the wait (waitFor: the work is
// stepped from the event loop, and goes on in any loop a pumped event opens, such
// as a modal window or another wait), or a waiting loop of the caller's hands them a
// short turn between its slices (run). Waits nest (a pumped click may start
// another transfer).
//
// While any wait is open, objects whose deferred deletion comes due (a window
// unloaded by a pumped click) are kept until the outermost wait has ended and are
// deleted later, when control is back in the event loop: a waiting caller never
// returns into a destroyed window.
//
// Off the user-interface thread a pump does nothing and its waits are plain waits.
class EventPump {
public:
  // Pending events get a turn at most this often (milliseconds).
  static constexpr int Interval = 15;

  EventPump();
  ~EventPump();
  EventPump(const EventPump &) = delete;
  EventPump &operator=(const EventPump &) = delete;

  // Calls step() over and over, from an event loop that runs the pending events
  // between the calls, until step() answers true; each call may wait a few
  // milliseconds for its work. True when the step finished; false when the program
  // is ending (the work is left unfinished). Off the user-interface thread, only
  // the steps run.
  bool waitFor(const std::function<bool()> &step);

  // Runs the pending events when Interval has passed since this pump last ran them
  // (at once the first time). False once the program has been told to end (its
  // event loops were asked to exit): the wait should give up.
  bool run();
  // As run(), whatever the time since the last turn.
  bool runNow();

  // True on the thread of the application object.
  static bool onUserInterfaceThread();

private:
  bool active_ = false;
  QElapsedTimer lastTurn_;
};
