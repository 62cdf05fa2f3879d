// One frame of the busiest church screens, headless: the client logged in against the local
// server with the sample player at level 45, the church entered through its road, with the
// enhancement tab open (seven career tabs with their animations, five bars, the pending roll)
// and with the smelter open over it (its target list, material grid and six slots); a frame is
// the scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "support/BenchClient.h"

#include "app/records/Church/DyChurch.h"
#include "app/roads/ChurchRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/Church/ChurchScene.h"
#include "app/screens/Church/ChurchSmeltLayer.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

app::ChurchScene& church() {
  logintest::ServerSetup setup;
  setup.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_level(45); };
  auto& d = benchclient::loggedIn(setup);
  static app::ChurchScene* scene = nullptr;
  if (scene == nullptr) {
    app::Roads::shared().take(app::church_road::GotoChurchScene);
    if (!d.runUntil([&] { return d.sceneName() == "ChurchScene"; })) std::abort();
    d.settle();
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (auto* view = dynamic_cast<app::ChurchScene*>(child.get())) scene = view;
    if (scene == nullptr) std::abort();
    scene->enterEnhance();
    d.settle();
  }
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  return *scene;
}

void BM_ChurchEnhanceFrame(benchmark::State& state) {
  church();
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_ChurchEnhanceFrame)->Unit(benchmark::kMicrosecond);

void BM_ChurchSmelterFrame(benchmark::State& state) {
  app::ChurchScene& scene = church();
  auto smelter = std::make_shared<app::ChurchSmeltLayer>();
  scene.addChild(smelter, 5);
  smelter->oneKeyPlusCenterView();
  for (auto _ : state) engine::Director::instance().tick(kFrame);
  smelter->removeFromParent();
}
BENCHMARK(BM_ChurchSmelterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
