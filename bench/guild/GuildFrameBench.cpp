// One frame of the busiest association screen, headless: the client logged in against the local
// server with the sample player, chairman of an association of four, its home scene with the
// hall up on the member list (rows with heads, texts and their action panels); a frame is the
// scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "support/BenchClient.h"

#include "app/Guilde/GuildHallLayer.h"
#include "app/Guilde/GuildScene.h"
#include "app/MyApp.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

void openHallMembers() {
  auto& d = benchclient::loggedIn();
  static bool opened = false;
  if (opened) return;
  d.client().myApp().enterScene("GuildScene");
  if (!d.runUntil([&] { return d.find("GuildScene") != nullptr; })) std::abort();
  d.settle();
  auto* scene = dynamic_cast<app::GuildScene*>(d.find("GuildScene"));
  if (!scene) std::abort();
  scene->OpenHall();
  d.settle();
  auto* hall = dynamic_cast<app::GuildHallLayer*>(d.find("GuildHallLayer"));
  if (!hall) std::abort();
  hall->tabChange(2);
  d.settle();
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
  opened = true;
}

void BM_GuildHallMembersFrame(benchmark::State& state) {
  openHallMembers();
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_GuildHallMembersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
