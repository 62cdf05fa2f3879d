// One frame of the busiest league screens, headless: the client logged in against the local
// server with the sample player, chairman of a league of four with two players waiting, the
// league window up over the home screen on its members tab (rows with heads, texts and rank
// buttons) and on its donation tab (the bar, the chests and their animations); a frame is the
// scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "support/BenchClient.h"

#include "app/screens/Leagues/LeaguesLayer.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

app::LeaguesLayer& window(int tab) {
  auto& d = benchclient::loggedIn();
  static bool opened = false;
  if (!opened) {
    if (!d.tap("Button_lianmeng")) std::abort();
    if (!d.runUntil([&] { return d.find("LeaguesLayer") != nullptr; })) std::abort();
    opened = true;
  }
  auto* layer = dynamic_cast<app::LeaguesLayer*>(d.find("LeaguesLayer"));
  if (!layer) std::abort();
  layer->PressCheckBox(tab);
  d.settle();
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  return *layer;
}

void BM_LeagueMembersFrame(benchmark::State& state) {
  window(2);
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_LeagueMembersFrame)->Unit(benchmark::kMicrosecond);

void BM_LeagueDonationFrame(benchmark::State& state) {
  window(3);
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_LeagueDonationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
