// The seven-day carnival's mission tab, headless, against the local server with the sample
// account: both ways of filling the list are measured in one run. A row-per-frame frame is the
// tab chosen and the one frame that builds its first row (what the player waits for); the
// whole list is the tab chosen and the frames until every row stands (what building it in one
// frame would cost). A frame is the scene update, actions, timers, the connection's poll and
// the draw walk through the null renderer.
#include "support/BenchClient.h"

#include "app/screens/Activity/SevenDayLayer.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

app::SevenDayLayer& carnival() {
  auto& d = benchclient::loggedIn();
  static app::SevenDayLayer* layer = nullptr;
  if (!layer) {
    if (!d.tap("Button_seven_day")) std::abort();
    const auto open = [&] {
      engine::Scene* scene = engine::Director::instance().runningScene();
      for (const auto& child : scene ? scene->children() : std::vector<engine::NodePtr>{})
        if (auto* found = dynamic_cast<app::SevenDayLayer*>(child.get()); found && found->built()) layer = found;
      return layer != nullptr;
    };
    if (!d.runUntil(open, 600)) std::abort();
    layer->selectDay(1);
    d.settle();
    engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  }
  return *layer;
}

void BM_CarnivalMissionsRowPerFrame(benchmark::State& state) {
  auto& layer = carnival();
  for (auto _ : state) {
    layer.selectTask(4);
    engine::Director::instance().tick(kFrame);
  }
  state.counters["rows_per_frame"] = static_cast<double>(layer.rows().size());
}
BENCHMARK(BM_CarnivalMissionsRowPerFrame)->Unit(benchmark::kMicrosecond);

void BM_CarnivalMissionsWholeList(benchmark::State& state) {
  auto& layer = carnival();
  std::size_t rows = 0;
  for (auto _ : state) {
    layer.selectTask(4);
    while (layer.building()) engine::Director::instance().tick(kFrame);
    rows = layer.rows().size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CarnivalMissionsWholeList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
