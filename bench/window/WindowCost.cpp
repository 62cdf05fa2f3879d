// What the client at its window costs the processor, measured in this process (all threads:
// getrusage) under a virtual X server, the client's own frame loop running against the local
// server, which this process serves between frames:
// - the first screen, where nothing moves: the share of one core over 10 s and the frames
//   presented (none);
// - the home screen with its pets walking, logged in: the share of one core over 10 s at no
//   fewer than 55 presented frames a second;
// - the home standing still, a frame that changes its countdown (under 1 % of the window) beside
//   a frame drawn whole, in turns.
// The first screen fails above 1 % of one core; the home's frames fail above a share of what a
// whole frame costs in the same run (WINDOW_COST_SCALE multiplies the first screen's limit and
// divides the frame rate asked, for a machine known to be slower).
//   window-cost   (under a display; ctest runs it under xvfb-run)
#include "login/ClientDriver.h"

#include "engine/director/Director.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/ui/Text.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A world-boss day at noon: the home screen counts down to the fight every second.
constexpr std::int64_t kCostWednesdayNoon = 1797998400;
constexpr double kSettleSeconds = 3;
constexpr double kMeasuredSeconds = 10;
// Frames of each kind costed on the still home, and the shares of a whole frame's cost that a
// frame changing under 1 % of the window, and a frame of the pets walking on average, may take
// (about 0.35 and 0.45 where this was written).
constexpr std::size_t kCostedFrames = 40;
constexpr double kSmallShareOfWhole = 0.6;
constexpr double kWalkingShareOfWhole = 0.8;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double limitScale() {
  const char* scale = std::getenv("WINDOW_COST_SCALE");
  return scale ? std::atof(scale) : 1.0;
}

engine::SdlRenderer* windowRenderer() { return dynamic_cast<engine::SdlRenderer*>(&engine::Director::instance().renderer()); }

// One stretch of the client's frame loop: the servers served at the start of every frame,
// `watch` called there with the seconds since the stretch began, until it returns false.
void runLoop(logintest::ClientDriver& driver, const std::function<bool(double)>& watch) {
  const Clock::time_point start = Clock::now();
  engine::ScopedFrameHook serve(engine::Director::instance().frameHooks(), [&](float) {
    driver.game().poll(0);
    driver.guildBattle().poll(0);
    if (!watch(std::chrono::duration<double>(Clock::now() - start).count())) engine::Director::instance().end();
  });
  driver.client().runFrames();
}

// The processor's share of one core and the frames presented over `kMeasuredSeconds`, from
// the first frame at or after `from` seconds into a stretch of the loop.
class Stretch {
 public:
  explicit Stretch(double from) : from_(from) {}
  // At the start of a frame `at` seconds into the stretch: false once it is over.
  bool watch(double at) {
    const auto* renderer = windowRenderer();
    if (!started_ && at >= from_) {
      started_ = true;
      startedAt_ = at;
      cpuFrom_ = processSeconds();
      presentedFrom_ = renderer->presentedFrames();
    }
    if (started_ && !over_ && at >= startedAt_ + kMeasuredSeconds) {
      over_ = true;
      cores = (processSeconds() - cpuFrom_) / (at - startedAt_);
      presented = renderer->presentedFrames() - presentedFrom_;
    }
    return !over_;
  }
  double cores = 0;
  std::uint64_t presented = 0;

 private:
  double from_;
  bool started_ = false, over_ = false;
  double startedAt_ = 0, cpuFrom_ = 0;
  std::uint64_t presentedFrom_ = 0;
};

logintest::ServerSetup atTheWindow() {
  logintest::ServerSetup setup;
  setup.adjust = [](devserver::GameServer::Options& o) { o.clock = [] { return kCostWednesdayNoon; }; };
  setup.client = [](app::ClientOptions& o) { o.headless = false; };
  return setup;
}

class WindowCost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::SdlBackend::displayAvailable()) GTEST_SKIP() << "no display";
  }
};

TEST_F(WindowCost, TheFirstScreenStandingStillCostsNextToNothingAndPresentsNoFrame) {
  logintest::ClientDriver driver(atTheWindow());
  driver.startClient();
  ASSERT_TRUE(driver.runUntil([&] { return driver.sceneName() == "MainScene" && driver.find("Button_confirm"); }));
  ASSERT_TRUE(windowRenderer()) << "the client draws into its window";
  Stretch still(kSettleSeconds);
  runLoop(driver, [&](double at) { return still.watch(at); });
  std::printf("window cost: the first screen %.2f %% of one core, %llu frames presented in %.0f s\n",
              100 * still.cores, static_cast<unsigned long long>(still.presented), kMeasuredSeconds);
  EXPECT_LE(still.cores, 0.01 * limitScale());
  EXPECT_EQ(still.presented, 0u);
}

TEST_F(WindowCost, TheHomeWithItsPetsWalkingAndItsFramesThatChangeLittle) {
  logintest::ClientDriver driver(atTheWindow());
  driver.game().player().info.set_guide(0);
  driver.http().put("/OpenConfig.json", R"({"need_guide": false, "world_boss": true, "rank": true})");
  driver.startClient();
  ASSERT_TRUE(driver.logInTo("cost")) << driver.alertText();
  driver.settle();
  auto* renderer = windowRenderer();
  ASSERT_TRUE(renderer);
  auto* countdown = dynamic_cast<engine::Text*>(driver.find("Text_time"));
  ASSERT_TRUE(countdown) << "the home counts down to the world boss";

  // First the pets walk; then the home stands still (the pets' steps and the timers held), and
  // frame after frame either its countdown changes (a frame that redraws under 1 % of the
  // window) or the whole frame is drawn again: the two kinds take turns, so a machine's speed or
  // load weighs on both alike, and each is costed from its start to the next frame's. One stretch
  // of the loop holds both, as the loop's end takes the scene down.
  Stretch walking(kSettleSeconds);
  bool still = false;
  std::vector<double> small, whole;
  int frame = 0;
  bool lastWasWhole = false;
  double frameStarted = -1;
  std::uint64_t presentedBefore = 0;
  runLoop(driver, [&](double at) {
    if (!still) {
      if (walking.watch(at)) return true;
      still = true;
      engine::Director::instance().pause();
      presentedBefore = renderer->presentedFrames();
    }
    const double now = processSeconds();
    if (frameStarted >= 0 && renderer->presentedFrames() != presentedBefore) {
      const double share = static_cast<double>(renderer->lastRedrawnPixels()) / (renderer->width() * renderer->height());
      if (lastWasWhole) whole.push_back(now - frameStarted);
      else if (share > 0 && share < 0.01) small.push_back(now - frameStarted);
    }
    presentedBefore = renderer->presentedFrames();
    lastWasWhole = ++frame % 2 == 0;
    if (lastWasWhole) renderer->redrawWhole();
    else countdown->setString(frame % 4 == 1 ? "00:59:58" : "00:59:57");
    frameStarted = processSeconds();
    return (small.size() < kCostedFrames || whole.size() < kCostedFrames) && frame < 10 * static_cast<int>(kCostedFrames);
  });
  ASSERT_TRUE(small.size() >= kCostedFrames && whole.size() >= kCostedFrames)
      << small.size() << " frames changed under 1 % of the window and " << whole.size() << " were drawn whole";
  const double rate = static_cast<double>(walking.presented) / kMeasuredSeconds;
  std::printf("window cost: the home with its pets walking %.2f %% of one core at %.1f presented frames a second\n",
              100 * walking.cores, rate);
  EXPECT_GE(rate, 55 / limitScale()) << "the pets walk at the display's rate";
  // Costs are held to what a whole frame costs in the same run, not to a number of milliseconds,
  // so that a slower or busier machine does not fail them.
  const double walkingFrame = walking.cores * kMeasuredSeconds / std::max<std::uint64_t>(walking.presented, 1);
  const double smallMedian = median(small), wholeMedian = median(whole);
  std::printf("window cost: a home frame changing under 1 %% of the window %.3f ms of process time, a whole frame "
              "%.3f ms (medians of %zu and %zu)\n",
              1e3 * smallMedian, 1e3 * wholeMedian, small.size(), whole.size());
  std::printf("window cost: a frame of the pets walking %.3f ms on average\n", 1e3 * walkingFrame);
  EXPECT_LE(smallMedian, kSmallShareOfWhole * wholeMedian) << "a frame that changes little draws only what changed";
  EXPECT_LE(walkingFrame, kWalkingShareOfWhole * wholeMedian) << "the pets' steps are drawn where they are";
}

}  // namespace
