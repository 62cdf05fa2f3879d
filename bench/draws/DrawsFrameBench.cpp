// One frame of the busiest screens of the summoning and the pet bag, headless: the client logged
// in against the local server; the summoning screen with its three cards and the reveal of a ten
// draw open over them, and the pet bag with its grid of head cells. A frame is the scene update,
// actions, timers, the connection's poll and the draw walk through the null renderer.
#include "support/BenchClient.h"

#include "app/roads/MyApp.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/EarnLayer.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "bench-draws-frame: %s did not come\n", what);
  std::abort();
}

logintest::ClientDriver& loggedIn() {
  logintest::ServerSetup setup;
  setup.pets = 12;
  setup.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_diamond(100000);
    o.tableItems = true;
    o.drawSeed = 3;
  };
  return benchclient::loggedIn(setup, "player");
}

void enter(const char* scene) {
  auto& d = loggedIn();
  d.client().myApp().enterScene(scene);
  if (!d.runUntil([&] { return d.sceneName() == scene; })) fail(scene);
  d.runUntil([] { return false; }, 90);  // the entry locks and slides are over
}

void BM_SummonRevealFrame(benchmark::State& state) {
  auto& d = loggedIn();
  // The benchmark library runs this more than once: the reveal of the first run stays up.
  if (d.sceneName() != "CallScene") enter("CallScene");
  auto& scene = dynamic_cast<app::CallScene&>(*d.client().myApp().getCurrentView());
  const auto open = dynamic_cast<app::EarnLayer*>(scene.childByName(app::CallScene::kRevealName));
  if (!(open && open->complete()) && !d.tap(*scene.magic().uimap().find("Button_callTen"))) fail("the ten draw button");
  const auto reveal = [&] { return dynamic_cast<app::EarnLayer*>(scene.childByName(app::CallScene::kRevealName)); };
  const bool done = d.runUntil([&] {
    if (auto* card = d.find("Text_close_tip_N")) d.tap(*card->parent());
    return reveal() && reveal()->complete();
  }, 3000);
  if (!done) fail("the reveal of the ten draw");
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_SummonRevealFrame)->Unit(benchmark::kMicrosecond);

void BM_PetBagFrame(benchmark::State& state) {
  if (loggedIn().sceneName() != "BagPetScene") enter("BagPetScene");
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_PetBagFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
