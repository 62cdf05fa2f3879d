// Positions and sizes from outside (a downloaded layout) reach the renderer as floats of any
// size: a quad reaching past the pixel limit (2^24, far outside any target) is not drawn, one
// within it is drawn as far as it lies on the target, and a picture partly off the target keeps
// its scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Bitmap;
using engine::makePixel;

constexpr int kCanvasSide = 200;
constexpr float kLimit = 16777216.0f;  // 2^24

// The red columns of the middle row after drawing a red picture `pictureWidth` wide from `left`, scaled
// across by `scale` (powers of two keep the edges exact).
std::string redColumns(float pictureWidth, float left, float scale) {
  auto renderer = engine::SdlRenderer::offscreen(kCanvasSide, kCanvasSide, std::make_shared<engine::BuiltinGlyphLibrary>(),
                                                 engine::ImageCache::shared());
  renderer->mapDesignRect({0, 0, kCanvasSide, kCanvasSide});
  renderer->clear({0, 0, 0, 255});
  auto sprite = engine::Sprite::create("bounds-test/red");
  sprite->setContentSize({pictureWidth, 10});
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(left, static_cast<float>(kCanvasSide) / 2 - 5);  // rows 95 to 104 whichever way y runs
  sprite->setScaleX(scale);
  sprite->visit(*renderer, engine::DrawContext{engine::AffineTransform::identity(), engine::Color3B::white(), 255, false});
  const Bitmap shot = renderer->readPixels();
  int first = -1, count = 0;
  for (int x = 0; x < kCanvasSide; ++x)
    if (shot.at(x, kCanvasSide / 2) == makePixel(255, 0, 0)) {
      if (first < 0) first = x;
      ++count;
    }
  return count == 0 ? "none" : std::to_string(first) + "+" + std::to_string(count);
}

class RendererBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    Bitmap red(64, 10);
    for (auto& p : red.pixels) p = makePixel(255, 0, 0);
    engine::ImageCache::shared().put("bounds-test/red", std::make_shared<const Bitmap>(red));
  }
  void TearDown() override { engine::ImageCache::shared().clear(); }
};

TEST_F(RendererBounds, QuadsPastThePixelLimitAreNotDrawnAndThoseWithinItDrawWhereTheyLie) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float pictureWidth, left, scale;
    const char* columns;
  } cases[] = {
      {"on the target", 64, 20, 1, "20+64"},
      {"a 100-pixel picture half off the left edge, at its own scale", 100, -50, 1, "0+50"},
      // Left edge at the limit, right edge at 64; then two (the next float) further left.
      {"from the limit on the left", 64, -kLimit, 262145, "0+64"},
      {"from past the limit on the left", 64, -kLimit - 2, 262145.03125f, "none"},
      // Left edge at 128, right edge at the limit; then at the next float past it.
      {"to the limit on the right", 64, 128, 262142, "128+72"},
      {"to past the limit on the right", 64, 128, 262142.03125f, "none"},
      {"at 1e38", 64, 1e38f, 1, "none"},
      {"from -1e38, wide", 64, -1e38f, 1e37f, "none"},
      {"at NaN", 64, nan, 1, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(redColumns(c.pictureWidth, c.left, c.scale), c.columns) << c.what;
}

}  // namespace
