// What the client at its window costs the processor, measured in this process (all threads:
// getrusage) under a virtual X server, the client's own frame loop running against the local
// server, which this process serves between frames:
// - the first screen, where nothing moves: the share of one core over 10 s and the frames
//   presented (none);
// - the home screen with its pets walking, logged in: the share of one core over 10 s at no
//   fewer than 55 presented frames a second;
// - among those frames, the ones that change under 1 % of the window (a pet's step, the
//   countdown): the processor time of such a frame.
// Each fails above its limit (WINDOW_COST_SCALE multiplies the limits, for a machine known to be
// slower).
//   window-cost   (under a display; ctest runs it under xvfb-run)
#include "login/ClientDriver.h"

#include "engine/director/Director.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/SdlRenderer.h"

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
  // Half a second of game time more, as the home had before this stretch when its cost was first
  // measured: which pets walk at once (and so how many frames change under 1 %) follows the game
  // time the stretch starts at.
  driver.runUntil([] { return false; }, 30);
  ASSERT_TRUE(windowRenderer());
  ASSERT_TRUE(driver.find("Text_time")) << "the home counts down to the world boss";

  // Over the stretch the pets walk, the frames that change under 1 % of the window (a pet's
  // step, the countdown) are costed each from its start to the next frame's.
  Stretch walking(kSettleSeconds);
  std::vector<double> small;
  int larger = 0;
  double frameStarted = -1;
  std::uint64_t presentedBefore = 0;
  runLoop(driver, [&](double at) {
    const bool measuring = walking.watch(at);
    const auto* renderer = windowRenderer();
    const double now = processSeconds();
    if (at >= kSettleSeconds && frameStarted >= 0 && renderer->presentedFrames() != presentedBefore) {
      const double share = static_cast<double>(renderer->lastRedrawnPixels()) / (renderer->width() * renderer->height());
      if (share > 0 && share < 0.01) small.push_back(now - frameStarted);
      else ++larger;
    }
    presentedBefore = renderer->presentedFrames();
    frameStarted = processSeconds();
    return measuring;
  });
  const double rate = static_cast<double>(walking.presented) / kMeasuredSeconds;
  std::printf("window cost: the home with its pets walking %.2f %% of one core at %.1f presented frames a second\n",
              100 * walking.cores, rate);
  EXPECT_GE(rate, 55 / limitScale()) << "the pets walk at the display's rate";
  EXPECT_LE(walking.cores, 0.10 * limitScale());

  ASSERT_GE(small.size(), 10u) << larger << " frames changed more";
  std::sort(small.begin(), small.end());
  const double median = small[small.size() / 2];
  const double mean = std::accumulate(small.begin(), small.end(), 0.0) / static_cast<double>(small.size());
  std::printf("window cost: a home frame changing under 1 %% of the window %.3f ms of process time (median of %zu, mean "
              "%.3f ms; %d frames changed more)\n",
              1e3 * median, small.size(), 1e3 * mean, larger);
  EXPECT_LE(median, 1e-3 * limitScale());
}

}  // namespace
