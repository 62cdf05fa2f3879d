// Offscreen, scaled, flipped, tinted and turned pictures are drawn by the renderer itself
// instead of by SDL; they must come out as SDL's software renderer draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "PictureTolerance.h"
#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/ImageCache.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/render_sdl/TransformedCopy.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Bitmap;
using engine::Color4B;
using engine::makePixel;
using engine::Pixel;

constexpr int kSide = 256;

// 16 x 12: four coloured quarters, a transparent hole and a half-transparent row, so that a
// flip, a turn, the tint and the blending all show.
Bitmap quarters() {
  Bitmap picture(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      picture.at(x, y) = x < 8 ? (y < 6 ? makePixel(230, 40, 30) : makePixel(30, 60, 220))
                               : (y < 6 ? makePixel(40, 200, 60) : makePixel(240, 220, 20));
  for (int y = 2; y < 5; ++y)
    for (int x = 2; x < 6; ++x) picture.at(x, y) = 0;
  for (int x = 0; x < 16; ++x) picture.at(x, 9) = makePixel(250, 250, 250, 100);
  return picture;
}

struct Draw {
  const char* name;
  float degrees;  // clockwise on screen
  float scaleX, scaleY;
  bool flipX, flipY;
  Color4B tint;  // colour and opacity
  Color4B under;
};

// What SDL's software renderer draws for `draw`: the picture centred on the target's centre.
Bitmap drawnBySdl(const Bitmap& picture, const Draw& draw) {
  Bitmap out(kSide, kSide);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), kSide, kSide, 32, kSide * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, draw.under.r, draw.under.g, draw.under.b, draw.under.a);
  SDL_RenderClear(renderer);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                           picture.height);
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, draw.tint.r, draw.tint.g, draw.tint.b);
  SDL_SetTextureAlphaMod(texture, draw.tint.a);
  const float w = static_cast<float>(picture.width) * draw.scaleX, h = static_cast<float>(picture.height) * draw.scaleY;
  const SDL_FRect at{kSide / 2.0f - w / 2, kSide / 2.0f - h / 2, w, h};
  const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer, texture, nullptr, &at, draw.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

// The same draw by the engine's offscreen renderer, through a sprite.
Bitmap drawnOffscreen(const Draw& draw) {
  auto renderer = engine::SdlRenderer::offscreen(kSide, kSide, std::make_shared<engine::BuiltinGlyphLibrary>(),
                                                 engine::ImageCache::shared());
  renderer->mapDesignRect({0, 0, kSide, kSide});
  renderer->clear(draw.under);
  auto sprite = engine::Sprite::create("copy-test/quarters");
  sprite->setContentSize({16, 12});  // no backend tells the picture's size here
  sprite->setPosition(kSide / 2.0f, kSide / 2.0f);
  sprite->setRotation(draw.degrees);
  sprite->setScale(draw.scaleX, draw.scaleY);
  sprite->setFlippedX(draw.flipX);
  sprite->setFlippedY(draw.flipY);
  sprite->setColor({draw.tint.r, draw.tint.g, draw.tint.b});
  sprite->setOpacity(draw.tint.a);
  sprite->visit(*renderer, engine::DrawContext{engine::AffineTransform::identity(), engine::Color3B::white(), 255, false});
  return renderer->readPixels();
}

std::size_t pixelsOtherThan(const Bitmap& picture, Pixel background) {
  return static_cast<std::size_t>(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                                [&](Pixel p) { return enginetest::channelDifference(p, background) > 3; }));
}

class TransformedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ImageCache::shared().put("copy-test/quarters", std::make_shared<const Bitmap>(picture)); }
  void TearDown() override { engine::ImageCache::shared().clear(); }
  const Bitmap picture = quarters();
};

TEST_F(TransformedCopyTest, CopiesComeOutAsSdlDrawsThemWithinTheScreenshotTolerance) {
  const Color4B slate{30, 40, 50, 255}, clear{0, 0, 0, 0}, white{255, 255, 255, 255};
  const Draw draws[] = {
      {"scaled", 0, 3, 3, false, false, white, slate},
      {"stretched, flipped, tinted, faded", 0, 5, 2, true, false, {255, 128, 64, 200}, slate},
      {"upside down", 0, 3, 3, false, true, white, slate},
      {"both flips", 0, 4, 4, true, true, {90, 255, 255, 255}, slate},
      {"turned", 30, 3, 3, false, false, white, slate},
      {"a quarter turn", 90, 3, 3, false, false, white, slate},
      {"turned, flipped, faded", 135, 4, 4, true, false, {255, 255, 255, 128}, slate},
      {"turned back, stretched, tinted", -60, 3, 4, false, true, {200, 100, 255, 255}, slate},
      {"turned onto a transparent capture", 200, 4, 4, false, false, {255, 255, 255, 180}, clear},
  };
  for (const Draw& draw : draws) {
    SCOPED_TRACE(draw.name);
    const Bitmap expected = drawnBySdl(picture, draw);
    // Not vacuous: the picture covers a good part of the target.
    const Pixel under = makePixel(draw.under.r, draw.under.g, draw.under.b, draw.under.a);
    ASSERT_GT(pixelsOtherThan(expected, under), 1500u);
    EXPECT_TRUE(enginetest::picturesMatch(drawnOffscreen(draw), expected));
  }
}

TEST_F(TransformedCopyTest, AWrongFlipOrTurnIsNoMatch) {
  // The tolerance above is no blank cheque: the same picture mirrored or turned a little further
  // is far outside it.
  const Draw drawn{"turned", 30, 3, 3, false, false, {255, 255, 255, 255}, {30, 40, 50, 255}};
  Draw mirrored = drawn;
  mirrored.flipX = true;
  Draw further = drawn;
  further.degrees = 36;
  const Bitmap ours = drawnOffscreen(drawn);
  EXPECT_FALSE(enginetest::picturesMatch(ours, drawnBySdl(picture, mirrored)));
  EXPECT_FALSE(enginetest::picturesMatch(ours, drawnBySdl(picture, further)));
}

TEST_F(TransformedCopyTest, FarScalesOfATurnedPictureDrawOnlyItsOwnPixels) {
  // Scaled up a hundred thousand times, the target sees the picture's centre, where its four
  // quarters meet; scaled down as far, it covers no pixel centre. Neither reads outside the
  // picture nor overflows on its way (the sanitizer build checks that).
  const Color4B slate{30, 40, 50, 255}, white{255, 255, 255, 255};
  const Pixel background = makePixel(30, 40, 50);
  const Bitmap near = drawnOffscreen({"near", 30, 1e5f, 1e5f, false, false, white, slate});
  const Pixel quarterColours[] = {makePixel(230, 40, 30), makePixel(30, 60, 220), makePixel(40, 200, 60),
                                  makePixel(240, 220, 20)};
  std::set<Pixel> seen;
  for (const Pixel p : near.pixels) {
    ASSERT_NE(std::find(std::begin(quarterColours), std::end(quarterColours), p), std::end(quarterColours)) << std::hex << p;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 4u);
  const Bitmap far = drawnOffscreen({"far", 30, 1e-5f, 1e-5f, false, false, white, slate});
  EXPECT_EQ(pixelsOtherThan(far, background), 0u);
}

TEST_F(TransformedCopyTest, ATurnedFillCoversTheTurnedRectangleOnly) {
  // A rectangle of 60 x 20 turned by 90 degrees about the target's centre covers 20 x 60.
  auto renderer = engine::SdlRenderer::offscreen(kSide, kSide, std::make_shared<engine::BuiltinGlyphLibrary>(),
                                                 engine::ImageCache::shared());
  renderer->mapDesignRect({0, 0, kSide, kSide});
  renderer->clear({0, 0, 0, 255});
  auto bar = std::make_shared<engine::ColorLayer>(Color4B{250, 200, 0, 255}, engine::Size{60, 20});
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setPosition(kSide / 2.0f, kSide / 2.0f);
  bar->setRotation(90);
  bar->visit(*renderer, engine::DrawContext{engine::AffineTransform::identity(), engine::Color3B::white(), 255, false});
  const Bitmap shot = renderer->readPixels();
  int covered = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= 118 && x < 138 && y >= 98 && y < 158;
      const bool lit = shot.at(x, y) == makePixel(250, 200, 0);
      covered += lit;
      if (inside != lit) ADD_FAILURE() << "pixel " << x << ", " << y << (lit ? " lit" : " dark");
      if (inside != lit) return;
    }
  EXPECT_EQ(covered, 20 * 60);
}

TEST(TransformedCopyBlend, RowsBlendAsSourceOverIncludingTheTargetsAlpha) {
  // Every length from 1 to 9 takes both the four-pixel steps and the pixels left over.
  const Color4B tint{255, 128, 255, 200};
  for (int count = 1; count <= 9; ++count) {
    std::vector<Pixel> row(static_cast<std::size_t>(count), makePixel(20, 40, 200, 100));
    std::vector<Pixel> source(static_cast<std::size_t>(count), makePixel(200, 100, 50, 255));
    source[0] = 0;  // transparent: leaves the target
    engine::TransformedCopy::blendRow(row.data(), source.data(), count, tint);
    SCOPED_TRACE(count);
    EXPECT_EQ(row[0], makePixel(20, 40, 200, 100));
    for (int i = 1; i < count; ++i) {
      // Source alpha 200 / 255; green tinted to 50. Colour: s * 0.784 + d * 0.216, alpha:
      // 200 + 100 * 0.216.
      EXPECT_TRUE(enginetest::pixelNear(row[static_cast<std::size_t>(i)], makePixel(161, 48, 82, 222), {1, 0})) << i;
    }
  }
}

}  // namespace
