#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include "fight/gen1/TestDriver.h"
#include "fight/gen1/json/Gen1TablesJson.h"
#include "support/TestFolders.h"

#include <benchmark/benchmark.h>

namespace {

// One frame of the busiest developer screen, the cheat console (61 fields, boxes and buttons),
// headless through the null renderer: scene update, actions and the draw walk.
void BM_CheatConsoleFrame(benchmark::State& state) {
  engine::FileUtils::shared().setSearchPaths(
      {testsupport::sourceDir() + "/res/", testsupport::packageRoot() + "/res/"});
  engine::Director& director = engine::Director::instance();
  director.reset();
  auto scene = engine::Scene::create();
  scene->addChild(app::UiBuilder::shared().createSceneNode("test/CheatView").root());
  director.runWithScene(scene);
  for (auto _ : state) director.tick(1.f / 60.f);
  director.reset();
}
BENCHMARK(BM_CheatConsoleFrame)->Unit(benchmark::kMicrosecond);

// The first-generation engine's fixed test battle from set-up to its result, packs written out.
void BM_Gen1TestBattle(benchmark::State& state) {
  gen1::Tables tables = gen1::LoadTables(testsupport::sourceDir() + "/res/data/gen1");
  for (auto _ : state) benchmark::DoNotOptimize(gen1::RunTestBattle(tables, "/dev/null"));
}
BENCHMARK(BM_Gen1TestBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
