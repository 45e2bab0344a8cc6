/*
 * Holds one connection to the sound server and turns its reports of changed playback streams into
 * a Qt signal. The callbacks subscribe, emit and mark a lost connection, but never tear it down.
 * That is left to the next ensureConnected call, so nothing reconnects between calls.
 */
#include "platform/player/StreamLevelWatch.h"

#include <QCoreApplication>
#include <QPointer>

#include <pulse/context.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

StreamLevelWatch *StreamLevelWatch::ensureConnected() {
  static QPointer<StreamLevelWatch> watch;
  if (!watch) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
      return nullptr;
    }
    watch = new StreamLevelWatch(app);
  }
  std::lock_guard guard(watch->lock_);
  // Disconnecting leaves loop_ null, so the test below connects anew in this same call.
  if (watch->failed_) {
    watch->disconnectServer();
  }
  if (!watch->loop_) {
    watch->connectServer();
  }
  return watch;
}

StreamLevelWatch::StreamLevelWatch(QObject *parent) : QObject(parent) {}

StreamLevelWatch::~StreamLevelWatch() {
  std::lock_guard guard(lock_);
  disconnectServer();
}

void StreamLevelWatch::connectServer() {
  failed_ = false;
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) {
    failed_ = true;
    return;
  }
  pa_threaded_mainloop_set_name(loop_, "stream-watch");
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Corvidane");
  if (!context_) {
    failed_ = true;
    return;
  }
  pa_context_set_state_callback(context_, &StreamLevelWatch::onState, this);
  pa_context_set_subscribe_callback(
      context_,
      [](pa_context *, pa_subscription_event_type_t t, uint32_t, void *self) {
        // The event packs what changed and how into one value, hence the two masks. The stream's
        // index is ignored: a change to any program's stream is reported.
        if ((t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK_INPUT &&
            (t & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_CHANGE) {
          emit static_cast<StreamLevelWatch *>(self)->streamChanged();
        }
      },
      this);
  // The server the player reaches; none is started for it.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(loop_) < 0) {
    failed_ = true;
  }
}

void StreamLevelWatch::onState(pa_context *c, void *self) {
  auto *watch = static_cast<StreamLevelWatch *>(self);
  switch (pa_context_get_state(c)) {
  case PA_CONTEXT_READY:
    // The server takes a subscription only from a ready context, so each new connection asks again
    // here.
    if (pa_operation *op =
            pa_context_subscribe(c, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr)) {
      pa_operation_unref(op);
    }
    break;
  case PA_CONTEXT_FAILED:
  case PA_CONTEXT_TERMINATED:
    // Read under the lock by the next call; the thread itself is stopped there.
    watch->failed_ = true;
    break;
  default:
    break;
  }
}

void StreamLevelWatch::disconnectServer() {
  if (loop_) {
    // Stopping joins the thread, so the context below can be touched without the loop's lock. It
    // must not be called from that thread itself, which is why onState only sets a flag.
    pa_threaded_mainloop_stop(loop_);
  }
  if (context_) {
    // Disconnecting changes the context's state, which would call onState once more.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (loop_) {
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
  }
}
