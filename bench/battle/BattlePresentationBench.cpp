// The battle presented headless with the null renderer and a fixed frame time: one frame while
// a skill with several targets plays (scene update, actions, timers, the draw walk), a whole
// 6v6 battle of three waves from its start to the victory screen without waiting, and the
// worst frame of such a battle in the thread's own CPU time (the goal: at most 1 ms). Beside
// them, the drawing of that busiest frame at 1024 x 640 by each road a picture takes (the former
// hand-written canvas, SDL's software renderer, the window's renderer), on the same scene.
#include "battle/BattleWorld.h"

#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleScene.h"

#include "support/canvas/DrawPaths.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMultiTarget = 3;

battletest::BattleWorld& world() {
  static battletest::BattleWorld* shared = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    auto* w = new battletest::BattleWorld;
    if (!w->start()) std::abort();
    // Fonts and picture sizes as the client has them; frames are drawn by the null renderer
    // unless a drawing benchmark installs another.
    static auto backend = engine::SdlBackend::start({true, 1024, 640, "bench"});
    engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
    return w;
  }();
  return *shared;
}

app::BattleScene* startGoldenBattle() {
  world().loadGolden();
  auto view = world().myApp->enterScene("BattleScene");
  engine::Director::instance().tick(kFrame);
  return dynamic_cast<app::BattleScene*>(view.get());
}

void tick() { engine::Director::instance().tick(kFrame); }

void BM_FrameDuringMultiTargetSkill(benchmark::State& state) {
  app::BattleScene* battle = startGoldenBattle();
  for (auto _ : state) {
    state.PauseTiming();
    for (int guard = 0; battle->heroesLayer()->playingTargets() < kMultiTarget && guard < 100000; ++guard) {
      if (battle->ended()) battle = startGoldenBattle();
      tick();
    }
    state.ResumeTiming();
    tick();
  }
}
BENCHMARK(BM_FrameDuringMultiTargetSkill)->Unit(benchmark::kMicrosecond);

// Plays the battle up to a skill hitting several targets, and stops there.
app::BattleScene* standAtMultiTargetSkill() {
  app::BattleScene* battle = startGoldenBattle();
  for (int guard = 0; battle->heroesLayer()->playingTargets() < kMultiTarget && guard < 100000; ++guard) {
    if (battle->ended()) battle = startGoldenBattle();
    tick();
  }
  return battle;
}

// From that frame on, still or playing on (a new battle after the victory screen), so every road
// draws the same frames.
void BM_MultiTargetSkillDrawn(benchmark::State& state) {
  app::BattleScene* battle = standAtMultiTargetSkill();
  const std::function<void()> play = [&battle] {
    if (battle->ended() && battle->childByName("BattleSuccessLayer")) battle = standAtMultiTargetSkill();
    tick();
  };
  benchcanvas::drawFrames(state, benchcanvas::pathOf(state), benchcanvas::playing(state) ? play : nullptr);
}
BENCHMARK(BM_MultiTargetSkillDrawn)->Apply(benchcanvas::drawArguments)->Unit(benchmark::kMicrosecond);

void BM_WholeBattlePresented(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    app::BattleScene* battle = startGoldenBattle();
    while (!battle->ended() || !battle->childByName("BattleSuccessLayer")) {
      tick();
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeBattlePresented)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every frame of whole battles, timed one by one on the thread's CPU clock: the worst frame
// (what a player would see stutter) beside the mean.
void BM_WorstFrameOfWholeBattle(benchmark::State& state) {
  double worst = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    app::BattleScene* battle = startGoldenBattle();
    while (!battle->ended() || !battle->childByName("BattleSuccessLayer")) {
      const double before = threadCpuSeconds();
      tick();
      const double spent = threadCpuSeconds() - before;
      worst = std::max(worst, spent);
      total += spent;
      ++frames;
    }
  }
  state.counters["worst_frame_ms"] = worst * 1e3;
  state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) * 1e3 : 0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WorstFrameOfWholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
