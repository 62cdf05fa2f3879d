// One frame of the campaign's busiest screens, headless: the client logged in against the local
// server with the sample player, the chapter map up with its stage buttons, chests and path, once
// standing and once while the avatar walks to the next stage; and the chapter carousel. A frame is
// the scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "support/BenchClient.h"

#include "app/roads/MyApp.h"
#include "app/screens/Tollgate/TollgateChapterNode.h"
#include "app/screens/Tollgate/TollgateScene.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

logintest::ClientDriver& loggedIn() { return benchclient::loggedIn(); }

void enter(const std::string& scene) {
  auto& d = loggedIn();
  d.client().myApp().enterScene(scene);
  if (!d.runUntil([&] { return d.sceneName() == scene; })) std::abort();
  d.runUntil([] { return false; }, 90);  // opening intros
  engine::Director::instance().setRenderer(std::make_unique<engine::NullRenderer>());
}

app::TollgateScene* chapterMap() {
  return dynamic_cast<app::TollgateScene*>(loggedIn().client().myApp().getCurrentView().get());
}

void BM_ChapterMapFrame(benchmark::State& state) {
  enter("TollgateScene");
  if (chapterMap() == nullptr || chapterMap()->mapNode() == nullptr) std::abort();
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_ChapterMapFrame)->Unit(benchmark::kMicrosecond);

// The avatar's walk along the chapter's path to its second stage, started anew (outside the
// timing) on a fresh map once the last one has ended.
bool startWalk() {
  auto& d = loggedIn();
  d.client().myApp().enterScene("TollgateScene");
  d.runUntil([] { return chapterMap() != nullptr && chapterMap()->mapNode() != nullptr; });
  d.runUntil([] { return false; }, 90);
  auto* node = chapterMap()->mapNode();
  node->moveSp(20, false);
  return node->isWalking();
}

void BM_ChapterMapWalkFrame(benchmark::State& state) {
  enter("TollgateScene");
  for (auto _ : state) {
    if (!chapterMap()->mapNode()->isWalking()) {
      state.PauseTiming();
      if (!startWalk()) {
        state.SkipWithError("no stage of the sample player's chapter starts a walk");
        break;
      }
      state.ResumeTiming();
    }
    engine::Director::instance().tick(kFrame);
  }
}
BENCHMARK(BM_ChapterMapWalkFrame)->Unit(benchmark::kMicrosecond);

void BM_ChapterCarouselFrame(benchmark::State& state) {
  enter("ChapterScene");
  for (auto _ : state) engine::Director::instance().tick(kFrame);
}
BENCHMARK(BM_ChapterCarouselFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
