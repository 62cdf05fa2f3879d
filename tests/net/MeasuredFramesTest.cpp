// Frames measured on the clock, as the loop at a window runs them: the day timer, the game link's
// reply deadline and beat, and a countdown keep real time at any frame rate and through a stall;
// what a link received during a stall is handled before the timers of the frame after it.
#include "FakeSocket.h"
#include "NetTestSupport.h"
#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/Language.h"
#include "app/base/ServerDayTimer.h"
#include "app/base/ServerTime.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"

#include "engine/director/Director.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace nettest;
using packages::net::NetEngine;

namespace {

constexpr std::int64_t kHour = 3600;
// 2024-01-01 00:00 UTC was a Monday.
constexpr std::int64_t kMondayUtc = 1704067200;

class Host : public packages::net::NetEngineHost {
 public:
  packages::net::LoginAccount account() const override { return {"user42", 72, 3, "tables", "fight", "device-1", "", 0}; }
  void setPlatform(int) override {}
  bool hasLogin() const override { return loggedIn; }
  bool allowHeartBeat() override { return true; }
  void restart() override {}
  std::int64_t deviceSeconds() const override { return 1000; }
  bool loggedIn = false;
};

// A client's timers on the director's scheduler, the link polled by a frame hook as the client's
// is, and a device whose wall clock moves with the frames.
class MeasuredFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    std::string error;
    language.load(R"({"Title": {"day_X": "D%d", "hours_X": "H%d", "minutes_X": "M%d", "seconds_X": "S%d"}})", &error);
    time = std::make_unique<app::ServerTime>(device, &language);
    NetEngine::Settings settings;
    settings.services = {fakeSockets(line), protocol(), overlay, {}};
    settings.replyDeadline = 4;
    net = std::make_unique<NetEngine>(std::move(settings), host, engine::scheduler());
    poll = engine::ScopedFrameHook(engine::Director::instance().frameHooks(), [this](float) { net->poll(); });
  }
  void TearDown() override {
    poll = engine::ScopedFrameHook();
    net.reset();
    engine::Director::instance().reset();
  }

  // A new link from time 0, logged in, with its beat started.
  void restartLoggedIn() {
    TearDown();
    line = std::make_shared<Line>();
    SetUp();
    now = 0;
    net->connect("game.example", 7001);
    net->poll();
    line->reply(game_cmd::SLogin);
    net->poll();
    host.loggedIn = true;
    net->startHeartBeat();
  }

  // One frame `dt` after the one before: measured (the window's loop) or a fixed 1/60 s.
  void frame(double dt, bool measured) {
    now += dt;
    device->set(kMondayUtc + static_cast<std::int64_t>(std::floor(now)));
    if (measured) {
      engine::scheduler().beginFrame();
      engine::Director::instance().tickMeasured(static_cast<float>(dt));
    } else {
      engine::Director::instance().tick(1.0f / 60.0f);
    }
  }
  // Frames of `period` until `until` seconds, with `during` run before each.
  void framesTo(double until, double period, bool measured, const std::function<void()>& during = {}) {
    while (now + 1e-9 < until) {
      frame(std::min(period, until - now + 1e-6), measured);
      if (during) during();
    }
  }
  long beats() const {
    const auto commands = line->commands();
    return std::count(commands.begin(), commands.end(), game_cmd::CHeartBeat);
  }
  bool sent(std::uint32_t cmd) const {
    const auto commands = line->commands();
    return std::find(commands.begin(), commands.end(), cmd) != commands.end();
  }

  std::shared_ptr<app::FixedZoneClock> device = std::make_shared<app::FixedZoneClock>(kMondayUtc, 0);
  app::Language language;
  std::unique_ptr<app::ServerTime> time;
  std::shared_ptr<Line> line = std::make_shared<Line>();
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
  Host host;
  std::unique_ptr<NetEngine> net;
  engine::ScopedFrameHook poll;
  double now = 0;
};

// The day timer (armed ten seconds before the server's midnight), the beat (every 30 s) and a
// one-second countdown each fire on the first frame at or after their due time; a 5 s stall
// lands the beat and the countdown on the frame after it, the countdown having counted every
// second. Fixed frames of 1/60 s at the same frame rate fall behind.
TEST_F(MeasuredFrames, TimersFireOnTheFirstFrameAtOrAfterTheirRealDueTime) {
  struct Case {
    double fps;
    bool measured;
    bool stall;  // five seconds from 27.5 s
  };
  for (const Case c : {Case{10, true, false}, Case{30, true, false}, Case{60, true, false}, Case{10, true, true},
                       Case{30, true, true}, Case{10, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps" << (c.measured ? "" : ", fixed steps") << (c.stall ? ", stall" : ""));
    restartLoggedIn();
    app::GlobalSchedulerHelper timers;
    std::optional<double> newDay, beat;
    app::ServerDayTimer day(*time, timers, [&] { newDay = now; });
    time->setTime(kMondayUtc - 8 * kHour + 24 * kHour - 10);  // 23:59:50 in the server's zone
    day.start();
    int seconds = 0;
    std::vector<double> counted;  // the frame time of each second counted
    engine::scheduler().everySecond([&](float) { counted.push_back(now); ++seconds; });
    const double period = 1 / c.fps;
    const auto watch = [&] {
      if (!beat && sent(game_cmd::CHeartBeat)) beat = now;
    };
    if (c.stall) {
      framesTo(27.5, period, c.measured, watch);
      frame(5, c.measured);
      watch();
    }
    framesTo(40, period, c.measured, watch);
    if (!c.measured) {
      // Fixed steps count frames: at 10 frames a second 40 s are only 6.7 s of game time.
      EXPECT_FALSE(newDay);
      EXPECT_FALSE(beat);
      EXPECT_LT(seconds, 10);
      continue;
    }
    ASSERT_TRUE(newDay);
    EXPECT_GE(*newDay, 10 - 1e-6);
    EXPECT_LT(*newDay, 10 + period + 1e-6);
    ASSERT_TRUE(beat);
    const double beatDue = c.stall ? 32.5 : 30;  // after a stall, the frame that ends it
    EXPECT_GE(*beat, 30 - 1e-6);
    EXPECT_LT(*beat, beatDue + period + 1e-6);
    EXPECT_EQ(seconds, 40);
    for (std::size_t i = 0; i < counted.size(); ++i) {
      const double due = static_cast<double>(i + 1);
      const double firstAfter = c.stall && due > 27.5 && due <= 32.5 ? 32.5 : due;
      EXPECT_GE(counted[i], due - 1e-6) << "second " << i + 1;
      EXPECT_LT(counted[i], firstAfter + period + 1e-6) << "second " << i + 1;
    }
    EXPECT_EQ(beats(), 1);
  }
}

// A stall longer than the reply deadline, with part of the answers and the beat's answer sent
// during it: the frame after the stall handles them before its timers, the deadline armed again
// by the answer counts from then, and the beat owes no second call for the stall.
TEST_F(MeasuredFrames, AnswersThatCameDuringAStallKeepTheLink) {
  net->connect("game.example", 7001);
  net->poll();  // the login is sent and awaited: the 4 s deadline runs
  net->sendMessage(game_cmd::CBattlePasscode, nullptr, true);
  framesTo(1, 1.0 / 30, true);
  line->reply(game_cmd::SLogin);  // arrives during the stall
  frame(5, true);
  EXPECT_TRUE(line->connected) << "the answer came before the deadline";
  EXPECT_EQ(net->impl().wait_count(), 1);
  framesTo(9.9, 1.0 / 30, true);
  EXPECT_TRUE(line->connected) << "the deadline armed again by the answer counts from its frame";
  framesTo(10.1, 1.0 / 30, true);
  EXPECT_FALSE(line->connected) << "four seconds of silence after the answer";

  // The beat: its call at 30 s answered during a stall of 65 s, which swallows two periods.
  restartLoggedIn();
  framesTo(30.05, 1.0 / 10, true);
  ASSERT_EQ(beats(), 1);
  line->reply(game_cmd::SHeartBeat);
  frame(65, true);
  EXPECT_TRUE(line->connected);
  EXPECT_FALSE(net->is_timeout());
  EXPECT_EQ(beats(), 2)
      << "one call for the frame after the stall, not one per period missed";
  line->reply(game_cmd::SHeartBeat);
  framesTo(126, 1.0 / 10, true);
  EXPECT_TRUE(line->connected);
  EXPECT_FALSE(net->is_timeout());
  EXPECT_EQ(beats(), 3);
}

// The device's wall clock jumps two hours past the server's midnight while the steady clock
// stood still (the machine slept): the new day runs once and the timer waits for the next one.
TEST_F(MeasuredFrames, AJumpOfTheWallClockRunsTheMissedDayOnce) {
  app::GlobalSchedulerHelper timers;
  int days = 0;
  app::ServerDayTimer day(*time, timers, [&] { ++days; });
  time->setTime(kMondayUtc - 8 * kHour + 23 * kHour);  // 23:00 in the server's zone
  day.start();
  framesTo(1, 1.0 / 60, true);
  device->set(device->now() + 2 * kHour);
  day.clockJumped();
  EXPECT_EQ(days, 1);
  EXPECT_TRUE(day.running());
  engine::Director::instance().tickMeasured(1.0f);
  EXPECT_EQ(days, 1);
  // A jump that crosses no midnight only arms the timer again, for the 23 hours less a second
  // left to the next one.
  day.clockJumped();
  EXPECT_EQ(days, 1);
  engine::Director::instance().tickMeasured(static_cast<float>(23 * kHour - 3));
  EXPECT_EQ(days, 1);
  engine::Director::instance().tickMeasured(3.0f);
  EXPECT_EQ(days, 2);
}

}  // namespace
