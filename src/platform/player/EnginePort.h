#pragma once

#include <mpv/client.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

// What a MediaPlayer asks of its engine, and the clock it keeps beside it. In
// the program it is libmpv (MpvEngine); a test hands a player the engine's
// events itself and moves its clock. No request waits: its answer comes back as
// an event that carries the user data it was sent with.
class EnginePort {
public:
  virtual ~EnginePort() = default;

  virtual int command(std::uint64_t userdata, std::initializer_list<const char *> args) = 0;
  virtual void get(std::uint64_t userdata, const char *name, mpv_format format) = 0;
  virtual void set(const char *name, mpv_format format, void *data) = 0;
  virtual void continueHook(std::uint64_t id) = 0;
  // Where the engine's events go, one at a time, on the user-interface thread.
  virtual void handEventsTo(std::function<void(const mpv_event &)> take) = 0;
  // The engine's handle to draw its pictures with; null when it draws none.
  virtual mpv_handle *handle() = 0;

  // Monotonic seconds.
  virtual double now() const = 0;
  // Calls f once, ms from now, on the user-interface thread, unless the port has gone.
  virtual void after(int ms, std::function<void()> f) = 0;
};
