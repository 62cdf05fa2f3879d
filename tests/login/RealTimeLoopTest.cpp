// The client's own frame loop (ClientRuntime::runFrames, the loop of run()) on a machine that
// draws 10, 30 or 60 frames a second, with a stepped steady clock, a stepped device wall clock
// and a wait that stands for the time each frame takes: the server's midnight, the game link's
// beat, the guild-battle link's beat and the world-boss countdown on the home screen each come
// on the first frame at or after their real due time; after a 5 s stall, on the frame after it,
// and answers that came during the stall keep both links. Frames of a fixed 1/60 s fall behind.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/DeviceClock.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/screens/kit/GuildBattleLink.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Calendar.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 12:00:00 of a Wednesday in the server's zone (UTC+8), a world-boss day: the home screen counts
// down to the fight at 19:59:59.
constexpr std::int64_t kLoopWednesdayNoon = 1797998400;
constexpr std::int64_t kLoopNextMidnight = kLoopWednesdayNoon + 12 * 3600;
// The loop starts ten seconds before the server's midnight.
constexpr double kLoopMidnightAt = 10;
constexpr double kLoopStallSeconds = 5;
constexpr double kLoopBeat = 30;
constexpr double kLoopGuildBeat = 5;
constexpr double kLoopSlack = 1e-3;

// "HH:MM:SS" in seconds; -1 for anything else.
int loopSecondsShown(const std::string& text) {
  int h = 0, m = 0, s = 0;
  return std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? (h * 60 + m) * 60 + s : -1;
}

struct LoopCase {
  double fps;
  bool stall;
};

// What one run of frames saw, each at the stepped time of the frame it came on.
struct LoopSeen {
  std::optional<double> newDay;           // the first of the new day's requests
  std::vector<double> beats, guildBeats;  // beats the servers read on the frame that sent them
  std::vector<std::pair<double, int>> countdown;  // each change of the seconds on screen
  std::optional<double> stallEnds;        // the frame after the stall
  bool gameLost = false, guildLost = false;
};

class RealTimeLoop : public ::testing::Test {
 protected:
  // A client logged in to the home screen at Wednesday noon with a guild-battle link open; the
  // steady clock runs in real time until the loop starts stepping it.
  void startLoggedIn() {
    stepping_ = false;
    stepped_ = 0;
    device_->set(kPinnedDeviceNow);
    serverBase_ = kLoopWednesdayNoon;
    logintest::ServerSetup setup;
    setup.adjust = [this](devserver::GameServer::Options& o) {
      o.clock = [this] { return serverBase_ + static_cast<std::int64_t>(std::floor(stepped_)); };
    };
    setup.client = [this](app::ClientOptions& o) {
      o.clock = device_;
      o.steadyClock = [this] { return steadyNow(); };
      o.waitForInput = [this](Clock::duration span) { betweenFrames(span); };
      o.frames = 20000;  // a bound, should the loop stop waiting
    };
    driver_ = std::make_unique<logintest::ClientDriver>(setup);
    driver_->http().put("/OpenConfig.json", R"({"need_guide": false, "world_boss": true, "rank": true})");
    driver_->startClient();
    ASSERT_TRUE(driver_->logInTo("loop")) << driver_->alertText();
    driver_->settle();
    ASSERT_GT(shownSeconds(), 0) << "the world-boss countdown is on the home screen";
    app::GuildBattleLink::Options options;
    guild_ = app::GuildBattleLink::open(std::move(options));
    ASSERT_TRUE(guild_);
    guild_->start();
    ASSERT_TRUE(driver_->runUntil([this] { return guild_->net().loggedIn(); }));
    driver_->settle();
  }

  // From here on the clocks move only by the frames' steps; the server's clock and the client's
  // stand ten seconds before midnight.
  void startStepping() {
    origin_ = Clock::now();
    stepping_ = true;
    stepped_ = runFrom_ = 0;
    framesRun_ = 0;
    device_->set(kPinnedDeviceNow);
    serverBase_ = kLoopNextMidnight - static_cast<std::int64_t>(kLoopMidnightAt);
    driver_->moveClientClock(serverBase_);
    gameRead_ = driver_->game().received().size();
    guildRead_ = driver_->guildBattle().received().size();
    lastShown_ = shownSeconds();
    seen_ = {};
  }

  // The client's loop at `c.fps`, until `until` seconds of stepped time.
  LoopSeen runLoop(const LoopCase& c, double until) {
    case_ = c;
    until_ = until;
    stallAt_.reset();
    startStepping();
    driver_->client().runFrames();
    return seen_;
  }

  // The same frames as the loop without a window ran before frames were measured: a fixed step
  // of 1/60 s, on a machine that takes 1/fps for each.
  LoopSeen runFixed(const LoopCase& c, double until) {
    case_ = c;
    until_ = until;
    startStepping();
    driver_->runUntil(
        [this] {
          observe(false);
          stepTo(static_cast<double>(++framesRun_) / case_.fps);
          return stepped_ >= until_;
        },
        1000000);
    return seen_;
  }

  // A client that plays the start-up screens itself, its clocks stepped from the start; the
  // game server holds back its answer to the login (for good, or until a stall 17.5 s after
  // the login was sent). Ends when the deadline drops the link, or the client's own run ends
  // a moment after the login.
  void runUnattendedLogin(const LoopCase& c) {
    logintest::ServerSetup setup;
    setup.client = [this](app::ClientOptions& o) {
      o.clock = device_;
      o.steadyClock = [this] { return steadyNow(); };
      o.waitForInput = [this](Clock::duration) { betweenLoginFrames(); };
      o.frames = 40000;
    };
    case_ = c;
    stepping_ = true;
    origin_ = Clock::now();
    device_->set(kPinnedDeviceNow);
    engine::setLogSink([this](engine::LogLevel, std::string_view line) {
      if (line.find("stayed silent past the reply deadline") != std::string_view::npos && !silentAt_) silentAt_ = stepped_;
      if (line.find("logged in as") != std::string_view::npos) loggedIn_ = true;
    });
    driver_ = std::make_unique<logintest::ClientDriver>(setup);
    driver_->startClient("loop");
    driver_->client().runFrames();
    engine::setLogSink({});
  }

  void betweenLoginFrames() {
    const double frameAt = stepped_;
    auto& link = driver_->client().link().net();
    if (!loginSentAt_ && link.impl().wait_count() > 0) loginSentAt_ = frameAt;
    const bool stallNow = case_.stall && loginSentAt_ && !seen_.stallEnds && frameAt + kLoopSlack >= *loginSentAt_ + 17.5;
    const bool hold = loginSentAt_ && !seen_.stallEnds && !stallNow;
    if (stallNow) answerAll();
    else if (!hold) driver_->game().poll(0);
    driver_->guildBattle().poll(0);
    if (stallNow) {
      seen_.stallEnds = runFrom_ = frameAt + kLoopStallSeconds;
      framesRun_ = 0;
    } else {
      ++framesRun_;
    }
    stepTo(runFrom_ + static_cast<double>(framesRun_) / case_.fps);
    // The start-up screens wait for the bootstrap files in real time: the run is bounded in
    // real time until the login went, then in stepped time.
    const bool over = loginSentAt_ ? stepped_ >= *loginSentAt_ + 60 : Clock::now() - origin_ > std::chrono::minutes(2);
    if (silentAt_ || over) engine::Director::instance().end();
  }

  // During a stall the servers take in and answer all that waits (a connection held back
  // since it was made is accepted first, then read).
  void answerAll() {
    for (int round = 0; round < 5; ++round) {
      driver_->game().poll(0);
      driver_->guildBattle().poll(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Clock::time_point steadyNow() const {
    if (!stepping_) return Clock::now();
    return origin_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stepped_));
  }

  int shownSeconds() const {
    auto* label = dynamic_cast<engine::Text*>(driver_->find("Text_time"));
    return label ? loopSecondsShown(label->string()) : -1;
  }

  // The client's loop on a machine whose every wake-up comes `late` seconds after the span the
  // loop asked to wait, until `until` seconds of stepped time: the frames it ran.
  long runWakingLate(double late, double until) {
    wakesLate_ = late;
    until_ = until;
    startStepping();
    driver_->client().runFrames();
    wakesLate_.reset();
    return framesRun_;
  }

  // After each frame of the loop: what the frame did, the servers served (unless the test
  // holds their answers back), then the time the next frame takes.
  void betweenFrames(Clock::duration span) {
    if (wakesLate_) {
      driver_->game().poll(0);
      driver_->guildBattle().poll(0);
      ++framesRun_;
      stepTo(stepped_ + std::chrono::duration<double>(span).count() + *wakesLate_);
      if (stepped_ >= until_) engine::Director::instance().end();
      return;
    }
    const double frameAt = stepped_;
    // A stall over a beat's due time, 27.5 s after the beat before it, whose answer the game
    // server holds back until the stall (it reads nothing from 10 s before that beat); the
    // guild-battle server holds back the last guild beat before the stall. Both answer during
    // the stall. The beat before is the first after the midnight's requests.
    if (case_.stall && !stallAt_ && !seen_.beats.empty() && seen_.beats.back() > kLoopMidnightAt + 1) {
      holdFrom_ = seen_.beats.back() + kLoopBeat - 10;
      stallAt_ = seen_.beats.back() + 2 * kLoopBeat - 2.5;
    }
    const bool stallNow = stallAt_ && !seen_.stallEnds && frameAt + kLoopSlack >= *stallAt_;
    const bool holdGame = stallAt_ && !seen_.stallEnds && !stallNow && frameAt + kLoopSlack >= holdFrom_;
    // Not the guild beat five seconds before the stall: the one after it would fall due on
    // the stall's own frame, before the stall.
    const bool holdGuild = holdGame && frameAt + kLoopGuildBeat > *stallAt_ + kLoopSlack;
    if (stallNow) answerAll();
    observe(true, holdGame, holdGuild);
    // Times from whole counts of frames, so that they do not drift by adding.
    if (stallNow) {
      seen_.stallEnds = runFrom_ = frameAt + kLoopStallSeconds;
      framesRun_ = 0;
    } else {
      ++framesRun_;
    }
    stepTo(runFrom_ + static_cast<double>(framesRun_) / case_.fps);
    if (stepped_ >= until_) engine::Director::instance().end();
  }

  void stepTo(double at) {
    device_->advance(0, at - stepped_);
    stepped_ = at;
    device_->set(kPinnedDeviceNow + static_cast<std::int64_t>(std::floor(stepped_)));
  }

  // Reads what the frame just run did. The servers read what came while they were held
  // back at a later frame: that is counted, not timed.
  void observe(bool serve, bool holdGame = false, bool holdGuild = false) {
    const double at = stepped_;
    if (serve && !holdGame) driver_->game().poll(0);
    if (serve && !holdGuild) driver_->guildBattle().poll(0);
    const auto& game = driver_->game().received();
    for (; gameRead_ < game.size(); ++gameRead_) {
      if (game[gameRead_] == game_cmd::CHeartBeat && !heldGame_) seen_.beats.push_back(at);
      if (game[gameRead_] == game_cmd::CMissionData && !seen_.newDay) seen_.newDay = at;
    }
    const auto& guild = driver_->guildBattle().received();
    for (; guildRead_ < guild.size(); ++guildRead_)
      if (guild[guildRead_] == battle_cmd::CHeartBeat && !heldGuild_) seen_.guildBeats.push_back(at);
    heldGame_ = holdGame;
    heldGuild_ = holdGuild;
    const int shown = shownSeconds();
    if (shown != lastShown_) seen_.countdown.emplace_back(at, lastShown_ - shown);
    lastShown_ = shown;
    auto& net = driver_->client().link().net();
    if (net.is_timeout() || !net.impl().isConnected()) seen_.gameLost = true;
    if (!guild_->net().loggedIn()) seen_.guildLost = true;
  }

  // The device's wall clock of the loop, in the device's zone at the pinned moment.
  static constexpr std::int64_t kPinnedDeviceNow = logintest::ClientDriver::kPinnedNow;
  std::shared_ptr<app::FixedZoneClock> device_ = std::make_shared<app::FixedZoneClock>(
      kPinnedDeviceNow, engine::localDateTime(kPinnedDeviceNow).utcOffsetSeconds);
  std::int64_t serverBase_ = kLoopWednesdayNoon;
  bool stepping_ = false;
  Clock::time_point origin_;
  double stepped_ = 0;
  LoopCase case_{60, false};
  double until_ = 0;
  double runFrom_ = 0;  // the loop's start, or the end of the stall
  long framesRun_ = 0;  // frames since then
  std::optional<double> stallAt_;
  std::optional<double> wakesLate_;  // a wait that takes its span and this much more
  std::optional<double> loginSentAt_, silentAt_;
  bool loggedIn_ = false;
  double holdFrom_ = 0;
  std::size_t gameRead_ = 0, guildRead_ = 0;
  bool heldGame_ = false, heldGuild_ = false;
  int lastShown_ = -1;
  LoopSeen seen_;
  std::unique_ptr<logintest::ClientDriver> driver_;
  std::unique_ptr<app::GuildBattleLink> guild_;
};

// A timer's events each on the first frame at or after its due time, every `period` seconds:
// a frame period either way between two of them. Across the stall, the one due in it comes on
// the frame after it, and the later ones keep their phase.
void expectEvery(const std::vector<double>& times, double period, double framePeriod, const LoopSeen& seen,
                 const char* what) {
  std::optional<double> beforeStall;
  for (std::size_t i = 1; i < times.size(); ++i) {
    const double previous = times[i - 1];
    const double at = times[i];
    if (seen.stallEnds && previous < *seen.stallEnds - kLoopSlack && at >= *seen.stallEnds - kLoopSlack) {
      EXPECT_NEAR(at, *seen.stallEnds, kLoopSlack) << what << " " << i << ": the one due in the stall";
      beforeStall = previous;
      continue;
    }
    if (beforeStall) {
      const double since = at - *beforeStall;
      EXPECT_LT(std::abs(since - period * std::round(since / period)), framePeriod + kLoopSlack)
          << what << " " << i << " at " << at;
      continue;
    }
    EXPECT_GT(at - previous, period - framePeriod - kLoopSlack) << what << " " << i << " at " << at;
    EXPECT_LT(at - previous, period + framePeriod + kLoopSlack) << what << " " << i << " at " << at;
  }
}

TEST_F(RealTimeLoop, TimersComeOnTheFirstFrameAfterTheirRealDueTimeAtAnyFrameRate) {
  for (const LoopCase c : {LoopCase{10, false}, LoopCase{30, false}, LoopCase{60, false}, LoopCase{10, true},
                           LoopCase{30, true}, LoopCase{60, true}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " frames a second" << (c.stall ? ", a 5 s stall" : ""));
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    const double period = 1 / c.fps;
    // The stall is over by 104 s: the first beat after 11 s comes by 41 s, the stall 57.5 s later.
    const double until = c.stall ? 110 : 75;
    const LoopSeen seen = runLoop(c, until);

    ASSERT_TRUE(seen.newDay) << "the new day's records asked for";
    EXPECT_GE(*seen.newDay, kLoopMidnightAt - kLoopSlack);
    EXPECT_LT(*seen.newDay, kLoopMidnightAt + period + kLoopSlack);

    ASSERT_GE(seen.beats.size(), 2u);
    EXPECT_LE(seen.beats.front(), kLoopBeat + period + kLoopSlack);
    expectEvery(seen.beats, kLoopBeat, period, seen, "beat");
    ASSERT_GE(seen.guildBeats.size(), 10u);
    expectEvery(seen.guildBeats, kLoopGuildBeat, period, seen, "guild beat");

    // The countdown goes down a second at a time a second apart, and by the stall's five
    // seconds on the frame after it: over the run, by every whole second that passed.
    ASSERT_GE(seen.countdown.size(), 60u);
    int counted = 0;
    for (std::size_t i = 0; i < seen.countdown.size(); ++i) {
      const auto [at, down] = seen.countdown[i];
      counted += down;
      if (seen.stallEnds && std::abs(at - *seen.stallEnds) < kLoopSlack) {
        EXPECT_EQ(down, 5) << "at " << at;
        continue;
      }
      EXPECT_EQ(down, 1) << "at " << at;
      if (i == 0 || (seen.stallEnds && seen.countdown[i - 1].first >= *seen.stallEnds - kLoopSlack &&
                     seen.countdown[i - 1].first < *seen.stallEnds + kLoopSlack))
        continue;
      const double gap = at - seen.countdown[i - 1].first;
      EXPECT_GT(gap, 1 - period - kLoopSlack) << "at " << at;
      EXPECT_LT(gap, 1 + period + kLoopSlack) << "at " << at;
    }
    EXPECT_GE(counted, until - 1);
    EXPECT_LE(counted, until);

    if (c.stall) {
      ASSERT_TRUE(seen.stallEnds) << "the stall came";
      const auto onTheFrameAfter = [&seen](const std::vector<double>& times) {
        return std::count_if(times.begin(), times.end(),
                             [&seen](double at) { return std::abs(at - *seen.stallEnds) < kLoopSlack; });
      };
      EXPECT_EQ(onTheFrameAfter(seen.beats), 1) << "the beat due in the stall, once";
      EXPECT_EQ(onTheFrameAfter(seen.guildBeats), 1) << "the guild beat due in the stall, once";
    }
    EXPECT_FALSE(seen.gameLost) << "the game link outlived the stall";
    EXPECT_FALSE(seen.guildLost) << "the guild-battle link outlived the stall";
    guild_.reset();
    driver_.reset();
  }
}

// The game link's reply deadline (20 s, armed for the login's reply) drops the silent link on
// the first frame at or after it; a reply that came during a stall over the deadline is read
// before the frame's timers, and the login goes on.
TEST_F(RealTimeLoop, TheLoginReplyDeadlineKeepsRealTime) {
  for (const LoopCase c : {LoopCase{10, false}, LoopCase{30, false}, LoopCase{60, false}, LoopCase{10, true},
                           LoopCase{60, true}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " frames a second" << (c.stall ? ", a 5 s stall" : ""));
    loginSentAt_.reset();
    silentAt_.reset();
    loggedIn_ = false;
    seen_ = {};
    stepped_ = runFrom_ = 0;
    framesRun_ = 0;
    runUnattendedLogin(c);
    ASSERT_TRUE(loginSentAt_) << "the login was sent";
    if (c.stall) {
      EXPECT_FALSE(silentAt_) << "at " << silentAt_.value_or(-1);
      EXPECT_TRUE(loggedIn_);
    } else {
      ASSERT_TRUE(silentAt_);
      EXPECT_GE(*silentAt_, *loginSentAt_ + 20 - kLoopSlack);
      EXPECT_LT(*silentAt_, *loginSentAt_ + 20 + 1 / c.fps + kLoopSlack);
    }
    driver_.reset();
  }
}

// On a busy machine every wake-up comes a few milliseconds late. While the home's pets walk the
// loop runs at the display's rate all the same: each late wake-up is made up by the next wait
// instead of adding to the time between every two frames (which would make 48 frames a second
// of the 60 at 4 ms late).
TEST_F(RealTimeLoop, LateWakeUpsKeepTheDisplaysRate) {
  for (const double late : {0.0, 0.004, 0.012}) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_TRUE(engine::Director::instance().animating()) << "the home's pets walk";
    const long frames = runWakingLate(late, 3);
    EXPECT_GE(frames, 176) << "waking " << late * 1e3 << " ms late";
    EXPECT_LE(frames, 181) << "waking " << late * 1e3 << " ms late";
    guild_.reset();  // before the client it was opened in
  }
}

// Today's fixed step on a machine drawing 10 frames a second: 75 s on the wall clock are only
// 12.5 s of the game's time, so the same checks fail.
TEST_F(RealTimeLoop, FixedFramesOfASixtiethFallBehindTheClock) {
  ASSERT_NO_FATAL_FAILURE(startLoggedIn());
  const LoopSeen seen = runFixed({10, false}, 75);
  EXPECT_TRUE(!seen.newDay || *seen.newDay > kLoopMidnightAt + 1) << "the new day came late";
  EXPECT_LT(seen.beats.size(), 2u);
  int counted = 0;
  for (const auto& [at, down] : seen.countdown) counted += down;
  EXPECT_LT(counted, 20) << "the countdown counted frames";
}

}  // namespace
