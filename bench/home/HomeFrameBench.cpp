// One frame of the home screen, headless: the client logged in against the local server with
// the sample player, its home screen up with the summary, the top row and the marks; a frame is
// the scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer. Beside it, the drawing of that frame at 1024 x 640 by each road a picture takes (the
// former hand-written canvas, SDL's software renderer, the window's renderer), on the same scene.
#include "support/BenchClient.h"
#include "support/canvas/DrawPaths.h"

#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/TextField.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

logintest::ClientDriver& home() { return benchclient::loggedIn(); }

void BM_HomeFrame(benchmark::State& state) {
  home();
  auto& director = engine::Director::instance();
  director.setRenderer(std::make_unique<engine::NullRenderer>());
  for (auto _ : state) director.tick(kFrame);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeDrawn(benchmark::State& state) {
  home();
  auto& director = engine::Director::instance();
  const std::function<void()> play = [&director] { director.tick(kFrame); };
  benchcanvas::drawFrames(state, benchcanvas::pathOf(state), benchcanvas::playing(state) ? play : nullptr);
}
BENCHMARK(BM_HomeDrawn)->Apply(benchcanvas::drawArguments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
