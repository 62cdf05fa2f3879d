// One frame of the home screen, headless: the client logged in against the local server with
// the sample player, its home screen up with the summary, the top row and the marks; a frame is
// the scene update, actions, timers, the connection's poll and the draw walk through the null
// renderer.
#include "login/ClientDriver.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/TextField.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float kFrame = 1.0f / 60;

logintest::ClientDriver& home() {
  static logintest::ClientDriver* driver = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    auto* d = new logintest::ClientDriver;
    d->game().player().info.set_guide(0);
    d->startClient();
    if (!d->logInTo("bench")) std::abort();
    d->settle();
    return d;
  }();
  return *driver;
}

void BM_HomeFrame(benchmark::State& state) {
  home();
  auto& director = engine::Director::instance();
  director.setRenderer(std::make_unique<engine::NullRenderer>());
  for (auto _ : state) director.tick(kFrame);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
