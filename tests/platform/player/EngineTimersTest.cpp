// The timers a player sets on libmpv's port go with the player: one that falls
// due after it has gone never runs.
#include "PlayerTestSupport.h"

#include "platform/player/MpvEngine.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

using namespace playertest;

namespace {

struct TimerLog {
  int set = 0;
  int ran = 0;
  int ranAfterGone = 0; // calls that came once the port had gone
  qint64 dueBy = 0;     // the clock's milliseconds when the last of them falls due
  bool gone = false;
  QElapsedTimer clock;
};

// libmpv's port, passed every request, whose timers are counted as they run. A
// timer that runs once the port has gone is counted and not passed on: the
// player it would run on is gone too.
class CountedTimers : public EnginePort {
public:
  CountedTimers(std::unique_ptr<MpvEngine> engine, std::shared_ptr<TimerLog> log)
      : engine_(std::move(engine)), log_(std::move(log)) {}
  ~CountedTimers() override { log_->gone = true; }

  int command(std::uint64_t userdata, std::initializer_list<const char *> args) override {
    return engine_->command(userdata, args);
  }
  void get(std::uint64_t userdata, const char *name, mpv_format format) override {
    engine_->get(userdata, name, format);
  }
  void set(const char *name, mpv_format format, void *data) override {
    engine_->set(name, format, data);
  }
  void continueHook(std::uint64_t id) override { engine_->continueHook(id); }
  void handEventsTo(std::function<void(const mpv_event &)> take) override {
    engine_->handEventsTo(std::move(take));
  }
  mpv_handle *handle() override { return engine_->handle(); }
  double now() const override { return engine_->now(); }
  void after(int ms, std::function<void()> f) override {
    ++log_->set;
    log_->dueBy = std::max(log_->dueBy, log_->clock.elapsed() + ms);
    engine_->after(ms, [log = log_, f = std::move(f)] {
      if (log->gone) {
        ++log->ranAfterGone;
        return;
      }
      ++log->ran;
      f();
    });
  }

private:
  std::unique_ptr<MpvEngine> engine_;
  std::shared_ptr<TimerLog> log_;
};

} // namespace

TEST(EngineTimers, NoneRunsOnAPlayerThatIsGone) {
  auto log = std::make_shared<TimerLog>();
  log->clock.start();
  {
    std::unique_ptr<MpvEngine> engine = MpvEngine::create({});
    ASSERT_TRUE(engine);
    MediaPlayer p(std::make_unique<CountedTimers>(std::move(engine), log),
                  MediaPlayer::Sound::Audible, false);
    // Playing, the engine is asked now and then where it plays; a seek taken
    // is looked at if it is not begun in time.
    p.setURL(testMedia().mp3);
    ASSERT_TRUE(waitUntil([&] { return p.positionAdvances(); }));
    p.controls()->setCurrentPosition(2.0);
    ASSERT_TRUE(waitUntil([&] { return log->set >= 2; }));
    ASSERT_GT(log->set, log->ran); // some are pending as the player goes
  }
  waitUntil([&] { return log->clock.elapsed() > log->dueBy + 300; }, 10000);
  EXPECT_EQ(log->ranAfterGone, 0);
}
