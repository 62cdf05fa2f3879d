#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

class Words : public Node {
 public:
  TextRun run;
  void draw(Renderer& renderer, const DrawContext& context) override { renderer.drawText(context.world, run); }
};

// One frame drawn into pixels at 1024 x 640 by the offscreen backend: a full-screen background,
// six panels, 200 pictures of 48 x 48 (a third of them turned, a third half transparent) and
// 20 lines of mixed Chinese and Latin text with outlines.
void BM_SoftwareFrame(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  auto backend = SdlBackend::start({true, 1024, 640, "bench"});
  ImageCache::shared().put("bench/icon.png", std::make_shared<const Bitmap>(48, 48, makePixel(200, 120, 40)));

  auto scene = Scene::create();
  scene->addChild(std::make_shared<ColorLayer>(Color4B{30, 34, 48, 255}));
  for (int i = 0; i < 6; ++i) {
    auto panel = std::make_shared<ColorLayer>(Color4B{40, 80, 200, 255}, Size{300, 180});
    panel->setPosition(float(20 + (i % 3) * 340), float(40 + (i / 3) * 300));
    scene->addChild(panel);
  }
  for (int i = 0; i < 200; ++i) {
    auto sprite = Sprite::create("bench/icon.png");
    sprite->setPosition(float(30 + (i * 47) % 980), float(30 + (i * 31) % 600));
    if (i % 3 == 1) sprite->setRotation(float(i * 7 % 360));
    if (i % 3 == 2) sprite->setOpacity(128);
    scene->addChild(sprite);
  }
  for (int i = 0; i < 20; ++i) {
    auto words = std::make_shared<Words>();
    words->run.text = "第" + std::to_string(i) + "行 line of text 文字";
    words->run.fontSize = 22;
    words->run.outlineColor = {16, 22, 51, 255};
    words->run.outlineWidth = 1;
    words->setPosition(40, float(20 + i * 30));
    scene->addChild(words);
  }
  director.runWithScene(scene);
  director.drawFrame();  // glyphs and pictures cached before timing
  for (auto _ : state) director.drawFrame();
  director.reset();
  backend->stop();
  ImageCache::shared().clear();
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
