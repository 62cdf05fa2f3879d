#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMap.h"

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

// One frame of a walking map: 192 x 33 cells of 101 x 81 pixels in two full tile layers (12,672
// tile sprites), the view showing about 10 x 8 cells of it.
void BM_SoftwareTileMapFrame(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  auto backend = SdlBackend::start({true, 1024, 640, "bench"});
  ImageCache::shared().put("bench/tiles.png", std::make_shared<const Bitmap>(404, 81, makePixel(90, 160, 70)));
  TmxMap map;
  map.width = 192;
  map.height = 33;
  map.tileWidth = 101;
  map.tileHeight = 81;
  TmxTileset sheet;
  sheet.firstGid = 1;
  sheet.tileWidth = 101;
  sheet.tileHeight = 81;
  sheet.columns = 4;
  sheet.tileCount = 4;
  sheet.image = "bench/tiles.png";
  map.tilesets.push_back(sheet);
  for (const char* name : {"layer1", "layer2"}) {
    TmxLayer layer;
    layer.name = name;
    layer.width = map.width;
    layer.height = map.height;
    for (int i = 0; i < map.width * map.height; ++i) layer.gids.push_back(1 + static_cast<std::uint32_t>(i % 4));
    map.layers.push_back(layer);
  }
  auto scene = Scene::create();
  auto tiles = std::make_shared<TileMap>(map);
  tiles->setPosition(-3000, -1000);
  scene->addChild(tiles);
  director.runWithScene(scene);
  director.drawFrame();
  for (auto _ : state) director.drawFrame();
  director.reset();
  backend->stop();
  ImageCache::shared().clear();
}
BENCHMARK(BM_SoftwareTileMapFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
