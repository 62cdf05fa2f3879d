// The battle presented headless with the null renderer and a fixed frame time: one frame while
// a skill with several targets plays (scene update, actions, timers, the draw walk), and a
// whole 6v6 battle of three waves from its start to the victory screen, without waiting.
#include "battle/BattleWorld.h"

#include "app/Battle/BattleHeroesLayer.h"
#include "app/Battle/BattleScene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
