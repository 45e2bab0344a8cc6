#include "platform/player/MpvEngine.h"

#include <QByteArray>
#include <QTimer>
#include <QVarLengthArray>

#include <ctime>

std::unique_ptr<MpvEngine> MpvEngine::create(const Setup &setup) {
  mpv_handle *mpv = mpv_create();
  if (!mpv) {
    return nullptr;
  }
  const auto opt = [mpv](const char *name, const char *value) {
    mpv_set_option_string(mpv, name, value);
  };
  // Nothing from the user's own engine set-up, no helper programs, no scripts.
  opt("config", "no");
  opt("load-scripts", "no");
  opt("ytdl", "no");
  opt("osc", "no");
  opt("load-stats-overlay", "no");
  opt("load-osd-console", "no");
  opt("load-auto-profiles", "no");
  opt("input-default-bindings", "no");
  opt("input-vo-keyboard", "no");
  opt("input-cursor", "no");
  opt("terminal", "no");
  opt("osd-level", "0");
  opt("idle", "yes");
  opt("keep-open", "no");
  opt("audio-display", "no");
  opt("audio-client-name", "Corvidane");
  // Subtitle files beside a movie whose name holds the movie's name.
  opt("sub-auto", "fuzzy");
  opt("network-timeout", QByteArray::number(setup.networkTimeout).constData());
  opt("ao", setup.soundServer ? "pulse,alsa,null" : "null");
  // A second of sound ahead in the sound server: the engine wakes a few times a
  // second, not tens. The volume and the mute act on the server's stream, on
  // that second as well. ALSA's output, whose volume is the machine's, and the
  // null output, heard by nobody, keep what they had.
  opt("pulse-buffer", "1000");
  opt("alsa-buffer-time", "200000");
  opt("ao-null-buffer", "1");
  // An item ends when its sound has been heard, not when the last of it has
  // gone into that buffer.
  opt("gapless-audio", "no");
  // Until the widget has its drawing context the video goes nowhere; the
  // context takes it up when the widget is first shown.
  opt("vo", setup.pictures ? "libmpv,null" : "null");
  opt("gpu-hwdec-interop", "no");
  // A silent player takes up no track by itself: a picture track is chosen
  // once the item shows it has one, and sound alone is never demuxed.
  if (setup.silent) {
    opt("track-auto-selection", "no");
  }
  // Network streams stay on http and https, redirects included.
  {
    mpv_node_list list{};
    char *keys[] = {const_cast<char *>("protocol_whitelist")};
    mpv_node values[1];
    values[0].format = MPV_FORMAT_STRING;
    values[0].u.string = const_cast<char *>("http,https,tls,tcp,crypto,httpproxy");
    list.num = 1;
    list.keys = keys;
    list.values = values;
    mpv_node node;
    node.format = MPV_FORMAT_NODE_MAP;
    node.u.list = &list;
    mpv_set_option(mpv, "stream-lavf-o", MPV_FORMAT_NODE, &node);
  }
  if (mpv_initialize(mpv) < 0) {
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  mpv_request_log_messages(mpv, "warn");
  return std::unique_ptr<MpvEngine>(new MpvEngine(mpv));
}

MpvEngine::MpvEngine(mpv_handle *mpv) : mpv_(mpv) {
  mpv_set_wakeup_callback(
      mpv_,
      [](void *self) {
        auto *engine = static_cast<MpvEngine *>(self);
        if (!engine->drainQueued_.exchange(true)) {
          QMetaObject::invokeMethod(
              &engine->context_, [engine] { engine->drain(); }, Qt::QueuedConnection);
        }
      },
      this);
}

MpvEngine::~MpvEngine() {
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
}

void MpvEngine::observe(std::uint64_t userdata, const char *name, mpv_format format) {
  mpv_observe_property(mpv_, userdata, name, format);
}

void MpvEngine::addHook(std::uint64_t userdata, const char *name) {
  mpv_hook_add(mpv_, userdata, name, 0);
}

int MpvEngine::command(std::uint64_t userdata, std::initializer_list<const char *> args) {
  QVarLengthArray<const char *, 8> argv(args.begin(), args.end());
  argv.append(nullptr);
  return mpv_command_async(mpv_, userdata, argv.data());
}

void MpvEngine::get(std::uint64_t userdata, const char *name, mpv_format format) {
  mpv_get_property_async(mpv_, userdata, name, format);
}

void MpvEngine::set(const char *name, mpv_format format, void *data) {
  mpv_set_property_async(mpv_, 0, name, format, data);
}

void MpvEngine::continueHook(std::uint64_t id) {
  mpv_hook_continue(mpv_, id);
}

void MpvEngine::handEventsTo(std::function<void(const mpv_event &)> take) {
  take_ = std::move(take);
}

void MpvEngine::drain() {
  drainQueued_ = false;
  while (take_) {
    const mpv_event *ev = mpv_wait_event(mpv_, 0);
    if (ev->event_id == MPV_EVENT_NONE) {
      break;
    }
    take_(*ev);
  }
}

double MpvEngine::now() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void MpvEngine::after(int ms, std::function<void()> f) {
  QTimer::singleShot(ms, &context_, std::move(f));
}
