// One frame of the busiest association screen, headless: the client logged in against the local
// server as the sample player, chairman of the sample association (four members, two players
// asking to join), in the association's home scene with the hall up on its member list (rows
// with heads, texts and their action panels); a frame is the scene update, actions, timers, the
// connection's poll and the draw walk through the null renderer.
#include "support/BenchClient.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/roads/MyApp.h"
#include "app/screens/Guilde/GuildHallLayer.h"
#include "app/screens/Guilde/GuildScene.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "bench-guild-frame: %s\n", what);
  std::abort();
}

// The first node of type T in the running scene, depth first.
template <class T>
T* shown(engine::Node& node) {
  if (auto* found = dynamic_cast<T*>(&node)) return found;
  for (const auto& child : node.children())
    if (T* found = shown<T>(*child)) return found;
  return nullptr;
}
template <class T>
T* shown() {
  engine::Node* scene = engine::Director::instance().runningScene();
  return scene ? shown<T>(*scene) : nullptr;
}

void openHallMembers() {
  static bool opened = false;
  if (opened) return;
  auto& d = benchclient::loggedIn();
  const std::int64_t me = d.game().player().info.player_id();
  if (!d.game().leagues().leagueOf(me)) fail("the sample player belongs to no association on the local server");
  d.client().myApp().enterScene("GuildScene");
  if (!d.runUntil([&] { return shown<app::GuildScene>() != nullptr; })) fail("the association's home scene did not open");
  // The scene asks for the association on entering; the hall lists what the answer brought.
  if (!d.runUntil([&] { return d.client().link().guild().guild_info.guild_id != 0 && !d.client().link().guild().members.empty(); }))
    fail("the association's state never arrived");
  d.settle();
  auto* scene = shown<app::GuildScene>();
  if (!scene) fail("the running scene is not the association's home");
  scene->OpenHall();
  if (!d.runUntil([&] { return shown<app::GuildHallLayer>() != nullptr; })) fail("the hall did not open");
  auto* hall = shown<app::GuildHallLayer>();
  hall->tabChange(2);
  d.settle();
  if (hall->cells().empty()) fail("the hall's member list is empty");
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
