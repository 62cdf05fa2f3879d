/*
 * Builds one scene of looping sprites, hands it to the shared Director and times only repeated
 * ticks of it, so the tree and its actions are set up once per run and every measured frame works
 * on the same nodes.
 */
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// One frame of a busy screen: 5,000 image nodes in 50 groups, every node running an action
// (moves, turns and fades in endless loops), drawn through the null renderer.
void BM_FrameOf5000AnimatedNodes(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  auto scene = Scene::create();
  constexpr int kGroups = 50, kPerGroup = 100;
  for (int g = 0; g < kGroups; ++g) {
    auto group = Node::create();
    group->setPosition(float(g * 20), 0);
    scene->addChild(group, g % 3);
    for (int i = 0; i < kPerGroup; ++i) {
      auto sprite = Sprite::create("icon.png");
      sprite->setContentSize({32, 32});
      sprite->setPosition(float(i * 6), float(i * 5 % 640));
      // A group of 100 gets 34 movers (i = 0, 3, ... 99), 33 turners and 33 faders, so the three
      // kinds of action weigh about the same.
      switch (i % 3) {
        case 0:
          // The two opposite moves cancel out, so repeating them endlessly does not make the
          // sprite drift.
          sprite->runAction(RepeatForever::create(
              Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
          break;
        case 1:
          sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
          break;
        default:
          sprite->runAction(RepeatForever::create(
              Sequence::create(Ease::create(EaseKind::SineInOut, FadeTo::create(0.4f, 60)), FadeTo::create(0.4f, 255))));
          break;
      }
      group->addChild(sprite);
    }
  }
  director.runWithScene(scene);
  for (auto _ : state) director.tick(1.f / 60.f);
  state.counters["nodes"] = kGroups * kPerGroup;
  director.reset();
}
BENCHMARK(BM_FrameOf5000AnimatedNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
