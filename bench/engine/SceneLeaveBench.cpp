// Leaving a busy scene: every node runs an endless action, and the switch to an empty scene
// stops them all, cleans the nodes up and destroys the tree. Run at three sizes so the growth
// with the node count shows (it must stay linear), each repeated and reported by its median and
// spread, since one run on a busy machine says little.
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "support/SmokeRun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// `nodes` image nodes in groups of 100, each running a loop; a timer on every tenth.
ScenePtr busyScene(int nodes) {
  auto scene = Scene::create();
  NodePtr group;
  for (int i = 0; i < nodes; ++i) {
    if (i % 100 == 0) {
      group = Node::create();
      scene->addChild(group);
    }
    auto sprite = Sprite::create("icon.png");
    sprite->setPosition(float(i % 100 * 6), float(i / 100 % 640));
    if (i % 2 == 0) {
      sprite->runAction(RepeatForever::create(
          Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
    } else {
      sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    }
    if (i % 10 == 0) sprite->scheduleUpdate([](float) {});
    group->addChild(sprite);
  }
  return scene;
}

void BM_LeaveAnimatedScene(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  director.setDrawingEnabled(false);
  const int nodes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    director.runWithScene(busyScene(nodes));
    director.tick(1.f / 60.f);
    auto next = Scene::create();
    state.ResumeTiming();
    director.replaceScene(std::move(next));
    director.tick(1.f / 60.f);  // the switch: exit, clean-up and destruction of the old tree
    state.PauseTiming();
    director.reset();
    director.setDrawingEnabled(false);
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
  director.reset();
}
BENCHMARK(BM_LeaveAnimatedScene)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchsmoke::minTime(0.2))
    ->Repetitions(benchsmoke::repetitions(15))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
