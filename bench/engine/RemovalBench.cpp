// Taking things away one by one, at growing counts: cancelling each of N timers, and removing
// each of N children of one node, first to last (the order that costs a list the most). The cost
// per item (time / N, shown as items per second) should stay the same from 1k to 16k.
#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

#include <vector>

namespace {

using namespace engine;

void BM_CancelTimersOneByOne(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Scheduler timers;
  std::vector<TimerHandle> handles(count);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& handle : handles) handle = timers.every(1.0f, [](float) {});
    state.ResumeTiming();
    for (const auto& handle : handles) timers.cancel(handle);
    timers.tick(0);  // the dead go
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CancelTimersOneByOne)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMicrosecond);

void BM_RemoveChildrenOneByOne(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto parent = Node::create();
  std::vector<NodePtr> children(count);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& child : children) {
      child = Node::create();
      parent->addChild(child);
    }
    state.ResumeTiming();
    for (const auto& child : children) parent->removeChild(child.get(), true);
    benchmark::DoNotOptimize(parent->children().size());  // the list as the next reader sees it
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RemoveChildrenOneByOne)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
