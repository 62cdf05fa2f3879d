// One frame of the busiest screens of the lineup and growth, headless: the client logged in
// against the local server with the sample player (six battle pets, their gear and bonds), the
// lineup screen up, and the pet growth scene on its level-up tab with food chosen; a frame is
// the scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "support/BenchClient.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/roads/MyApp.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/TextField.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

logintest::ClientDriver& loggedIn() {
  logintest::ServerSetup setup;
  setup.pets = 12;
  return benchclient::loggedIn(setup);
}

void enter(const char* scene) {
  auto& d = loggedIn();
  d.client().link().data().teamFormationData().nCurSelePet = 2;
  d.client().myApp().enterScene(scene);
  if (!d.runUntil([&] { return d.sceneName() == scene; })) std::abort();
  d.settle();
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
}

void BM_LineupFrame(benchmark::State& state) {
  enter("TeamScene");
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_LineupFrame)->Unit(benchmark::kMicrosecond);

void BM_PetGrowthFrame(benchmark::State& state) {
  enter("StrengthenPetScene");
  auto& d = loggedIn();
  if (!d.tap("Button_tianjia_zd")) std::abort();  // the food slots filled: the fullest tab
  d.settle();
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_PetGrowthFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
