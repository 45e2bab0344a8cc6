#pragma once

#include "platform/player/EnginePort.h"

#include <QObject>

#include <atomic>
#include <memory>

// The engine of a MediaPlayer: a libmpv handle set up for the program (nothing
// of the user's own set-up, no helper programs, http and https streams only).
class MpvEngine : public EnginePort {
public:
  struct Setup {
    bool soundServer = false; // sound goes to the sound server first, else nowhere
    bool pictures = false;    // pictures may be drawn through the render interface
    bool silent = false;      // takes up no track by itself
    double networkTimeout = 15;
  };
  // Null when libmpv cannot be started.
  static std::unique_ptr<MpvEngine> create(const Setup &setup);
  ~MpvEngine() override;

  // The properties reported as they change, and the hooks waited in, each
  // with the user data of its events.
  void observe(std::uint64_t userdata, const char *name, mpv_format format);
  void addHook(std::uint64_t userdata, const char *name);

  int command(std::uint64_t userdata, std::initializer_list<const char *> args) override;
  void get(std::uint64_t userdata, const char *name, mpv_format format) override;
  void set(const char *name, mpv_format format, void *data) override;
  void continueHook(std::uint64_t id) override;
  void handEventsTo(std::function<void(const mpv_event &)> take) override;
  mpv_handle *handle() override { return mpv_; }
  double now() const override;
  void after(int ms, std::function<void()> f) override;

private:
  explicit MpvEngine(mpv_handle *mpv);
  void drain();

  mpv_handle *mpv_;
  QObject context_;                     // queued calls and timers die with the engine
  std::atomic_bool drainQueued_{false}; // the events are asked to be taken already
  std::function<void(const mpv_event &)> take_;
};
