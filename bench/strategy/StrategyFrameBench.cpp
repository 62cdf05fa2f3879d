// One frame of the strategy hub's busiest screens, headless: the client logged in against the
// local server with the sample player at level 60 on a Monday at 13:00 (server time, so that
// the remains are open), the hub entered, and over its scrolling map of cards either the
// remains map (seven site cards on the band, the meteors falling in waves, the countdown to the
// close) or the space crack (its timeline, the rune circle, the progress bar and the three
// enemy cards with their masters). A frame is the scene update, actions, timelines, timers, the
// connection's poll and the draw walk through the null renderer.
#include "support/BenchClient.h"

#include "app/records/Strategy/StrategyData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Strategy/RemainsLayer.h"
#include "app/screens/Strategy/SpaceCrackLayer.h"
#include "app/screens/Strategy/StrategyScene.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;
// 5 January 2026 13:00 UTC+8, a Monday.
constexpr std::int64_t kMondayAfternoon = 1767542400 + 13 * 3600;

template <class T>
T* findBelow(engine::Node& node) {
  if (auto* t = dynamic_cast<T*>(&node); t && t->parent()) return t;
  for (const auto& child : node.children())
    if (auto* t = findBelow<T>(*child)) return t;
  return nullptr;
}

logintest::ClientDriver& client() {
  logintest::ServerSetup setup;
  setup.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_level(60);
    o.clock = [] { return kMondayAfternoon; };
  };
  setup.openConfig = R"({"need_guide": false, "world_boss": true, "mine": true, "time_rift": true, "rank": true})";
  return benchclient::loggedIn(setup);
}

app::StrategyScene& hub() {
  auto& d = client();
  static app::StrategyScene* scene = nullptr;
  if (scene == nullptr) {
    d.client().myApp().enterScene("StrategyScene");
    if (!d.runUntil([&] { return d.sceneName() == "StrategyScene"; })) std::abort();
    d.settle();
    scene = dynamic_cast<app::StrategyScene*>(d.client().myApp().getCurrentView().get());
    if (scene == nullptr) std::abort();
  }
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  return *scene;
}

// Opens a mode from its card and lets its entry play out.
template <class Popup>
Popup& open(int mapType) {
  auto& d = client();
  app::StrategyScene& scene = hub();
  scene.runCardAction(mapType);
  Popup* popup = nullptr;
  if (!d.runUntil([&] { return (popup = findBelow<Popup>(*engine::Director::instance().runningScene())) != nullptr; }, 900))
    std::abort();
  d.runUntil([] { return false; }, 300);
  return *popup;
}

void BM_StrategyRemainsFrame(benchmark::State& state) {
  auto& map = open<app::RemainsLayer>(app::StrategyData::MAP_TYPE_REMAINS);
  for (auto _ : state) engine::Director::instance().tick(kFrame);
  state.counters["meteors"] = map.meteorsFalling();
  map.removeFromParent();
}
BENCHMARK(BM_StrategyRemainsFrame)->Unit(benchmark::kMicrosecond);

void BM_StrategySpaceCrackFrame(benchmark::State& state) {
  auto& crack = open<app::SpaceCrackLayer>(app::StrategyData::MAP_TYPE_SPACECRACK);
  for (auto _ : state) engine::Director::instance().tick(kFrame);
  state.counters["cards"] = crack.cardsOnScreen();
  crack.removeFromParent();
}
BENCHMARK(BM_StrategySpaceCrackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
