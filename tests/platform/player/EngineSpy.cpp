/*
 * Defines libmpv functions under their own names, looks up the real ones with dlsym and forwards
 * to them. mpv_set_wakeup_callback records each engine's callback, mpv_wait_event marks an engine
 * held once it returns the kind armed by holdAfter(), and release() calls the recorded callback so
 * that the player asks again. The callback map and the hold share one mutex, which is not kept
 * locked while the library or a callback runs.
 */
#include "EngineSpy.h"

#include <atomic>
#include <map>
#include <mutex>

#include <dlfcn.h>

namespace {

std::atomic_bool counting{false};
std::atomic_int engineCalls{0};

struct Wakeup {
  void (*callback)(void *) = nullptr;
  void *data = nullptr;
};

std::mutex guard;
std::map<mpv_handle *, Wakeup> wakeups; // the players' wake-up callbacks, by engine
int heldKind = -1;                      // the event to hold after; -1: none
mpv_handle *held = nullptr;             // the engine whose events are held

// RTLD_NEXT searches the objects after this one, so the wrappers reach the library's function and
// do not call themselves.
template <typename F> F library(const char *name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void seen() {
  if (counting) {
    ++engineCalls;
  }
}

} // namespace

namespace enginespy {

// Switching counting off keeps the total; only resetCalls() clears it.
void countCalls(bool on) {
  counting = on;
}

int calls() {
  return engineCalls;
}

void resetCalls() {
  engineCalls = 0;
}

// Arming again drops a hold in force without waking its player.
void holdAfter(mpv_event_id id) {
  std::lock_guard lock(guard);
  heldKind = int(id);
  held = nullptr;
}

bool holding() {
  std::lock_guard lock(guard);
  return held != nullptr;
}

void release() {
  // Copied under the lock and called after it: a callback that led to mpv_wait_event on this
  // thread would deadlock on the mutex.
  Wakeup wake;
  {
    std::lock_guard lock(guard);
    heldKind = -1;
    if (held && wakeups.count(held)) {
      wake = wakeups[held];
    }
    held = nullptr;
  }
  // The engine woke the player while it held its events, and wakes it only
  // once until it is asked for one again.
  if (wake.callback) {
    wake.callback(wake.data);
  }
}

} // namespace enginespy

extern "C" {

int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data) {
  seen();
  static const auto f = library<decltype(&mpv_get_property)>("mpv_get_property");
  return f(ctx, name, format, data);
}

char *mpv_get_property_string(mpv_handle *ctx, const char *name) {
  seen();
  static const auto f = library<decltype(&mpv_get_property_string)>("mpv_get_property_string");
  return f(ctx, name);
}

char *mpv_get_property_osd_string(mpv_handle *ctx, const char *name) {
  seen();
  static const auto f =
      library<decltype(&mpv_get_property_osd_string)>("mpv_get_property_osd_string");
  return f(ctx, name);
}

int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data) {
  seen();
  static const auto f = library<decltype(&mpv_set_property)>("mpv_set_property");
  return f(ctx, name, format, data);
}

int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data) {
  seen();
  static const auto f = library<decltype(&mpv_set_property_string)>("mpv_set_property_string");
  return f(ctx, name, data);
}

int mpv_command(mpv_handle *ctx, const char **args) {
  seen();
  static const auto f = library<decltype(&mpv_command)>("mpv_command");
  return f(ctx, args);
}

int mpv_command_ret(mpv_handle *ctx, const char **args, mpv_node *result) {
  seen();
  static const auto f = library<decltype(&mpv_command_ret)>("mpv_command_ret");
  return f(ctx, args, result);
}

int mpv_command_node(mpv_handle *ctx, mpv_node *args, mpv_node *result) {
  seen();
  static const auto f = library<decltype(&mpv_command_node)>("mpv_command_node");
  return f(ctx, args, result);
}

int mpv_command_string(mpv_handle *ctx, const char *args) {
  seen();
  static const auto f = library<decltype(&mpv_command_string)>("mpv_command_string");
  return f(ctx, args);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout) {
  seen();
  static const auto f = library<decltype(&mpv_wait_event)>("mpv_wait_event");
  // Zeroed, so its id is MPV_EVENT_NONE: a held player sees an empty queue, at once, whatever its
  // timeout.
  static mpv_event none{};
  {
    std::lock_guard lock(guard);
    if (held == ctx) {
      return &none;
    }
  }
  // Unlocked, as this may block for the whole timeout.
  mpv_event *ev = f(ctx, timeout);
  std::lock_guard lock(guard);
  // The matching event is still returned. Armed with 8, events 6 and 8 pass, and the next call
  // gets none. Only the first engine to match is held.
  if (heldKind >= 0 && !held && int(ev->event_id) == heldKind) {
    held = ctx;
  }
  return ev;
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d) {
  {
    std::lock_guard lock(guard);
    if (cb) {
      wakeups[ctx] = {cb, d};
    } else {
      // Forgotten, so that release() cannot call back into a player that has withdrawn. The armed
      // kind stays, and another engine may still be held.
      wakeups.erase(ctx);
      if (held == ctx) {
        held = nullptr;
      }
    }
  }
  static const auto f = library<decltype(&mpv_set_wakeup_callback)>("mpv_set_wakeup_callback");
  f(ctx, cb, d);
}

} // extern "C"
