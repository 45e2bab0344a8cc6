// The player's getters never call into the engine: the calls of libmpv that
// wait on it are seen on their way by the definitions below, which take the
// place of the library's in this program and pass every call on to it.
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <mpv/client.h>

#include <atomic>

#include <dlfcn.h>

namespace {

std::atomic_bool watching{false};
std::atomic_int engineCalls{0};

template <typename F> F library(const char *name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void seen() {
  if (watching) {
    ++engineCalls;
  }
}

} // namespace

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
  return f(ctx, timeout);
}

} // extern "C"

using namespace playertest;

TEST(PlayerGettersTest, GettersNeverCallTheEngine) {
  MediaPlayer::setOutputMode(MediaPlayer::OutputMode::Headless);
  MediaPlayer::setNetworkTimeout(2.0);
  SilentServer silent;
  ASSERT_GT(silent.port(), 0);

  MediaPlayer playing;
  MediaPlayer paused;
  MediaPlayer opening; // waits on a server that never answers
  playing.settings()->setVolume(40);
  playing.setURL(testMedia().mp3);
  paused.setURL(testMedia().video);
  opening.setURL(QStringLiteral("http://127.0.0.1:%1/radio").arg(silent.port()));
  ASSERT_TRUE(waitUntil([&] {
    return playing.playState() == PlayState::Playing && paused.playState() == PlayState::Playing &&
           playing.controls()->currentPosition() > 0.2;
  }));
  paused.controls()->pause();
  paused.controls()->setCurrentPosition(1.5);

  // Event handling does reach the engine: the spy sees it.
  watching = true;
  waitUntil([] { return false; }, 100);
  watching = false;
  EXPECT_GT(engineCalls.load(), 0);
  engineCalls = 0;

  const auto readAll = [](MediaPlayer &p) {
    double sum = p.controls()->currentPosition() + p.currentMedia()->duration() + p.playState() +
                 p.settings()->volume() + (p.settings()->mute() ? 1 : 0);
    sum += p.currentMedia()->durationString().size() + p.currentMedia()->name().size() +
           p.currentMedia()->sourceURL().size() +
           p.currentMedia()->getItemInfo(QStringLiteral("Title")).size() + p.subtitleFiles().size();
    return sum;
  };
  watching = true;
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    sum += readAll(playing) + readAll(paused) + readAll(opening);
  }
  watching = false;
  EXPECT_EQ(engineCalls.load(), 0);
  EXPECT_GT(sum, 0);

  // The values read are the ones just set or reported.
  EXPECT_EQ(playing.settings()->volume(), 40);
  EXPECT_NEAR(playing.currentMedia()->duration(), 4.0, 0.15);
  EXPECT_NEAR(paused.controls()->currentPosition(), 1.5, 0.05);
  EXPECT_EQ(paused.playState(), PlayState::Paused);
  EXPECT_EQ(opening.playState(), PlayState::Transitioning);
  EXPECT_EQ(opening.controls()->currentPosition(), 0.0);
}
