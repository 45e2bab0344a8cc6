#pragma once

#include <QObject>

#include <atomic>
#include <mutex>

struct pa_context;
struct pa_threaded_mainloop;

// Tells when a playback stream at the sound server (PulseAudio, or PipeWire's
// PulseAudio server) has changed: its volume or mute set in the desktop's mixer,
// among others. The server is the one the player's output reaches (PULSE_SERVER,
// the session's). One per process, on a thread of the client library's own that
// sleeps until the server reports something.
class StreamLevelWatch : public QObject {
  Q_OBJECT
public:
  // The process's watch, connected to the server when it was not (a server
  // that went away is looked for again). Null without a QCoreApplication.
  static StreamLevelWatch *ensureConnected();
  ~StreamLevelWatch() override;

signals:
  // Emitted on the watch's thread; receivers on other threads get it queued.
  void streamChanged();

private:
  explicit StreamLevelWatch(QObject *parent);
  void connectServer();
  void disconnectServer();
  static void onState(pa_context *c, void *self);

  std::mutex lock_; // guards the connection between calls
  pa_threaded_mainloop *loop_ = nullptr;
  pa_context *context_ = nullptr;
  std::atomic_bool failed_{false}; // the connection ended: connect again at the next call
};
