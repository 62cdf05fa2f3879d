// The battle presented headless with the null renderer and a fixed frame time: one frame while
// a skill with several targets plays (scene update, actions, timers, the draw walk), a whole
// 6v6 battle of three waves from its start to the victory screen without waiting, and the
// worst frame of such a battle in the thread's own CPU time (the goal: at most 1 ms).
#include "battle/BattleWorld.h"

#include "app/Battle/BattleHeroesLayer.h"
#include "app/Battle/BattleScene.h"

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
