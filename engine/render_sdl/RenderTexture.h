#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/GaussianBlur.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A picture made by drawing a subtree offscreen, shown like any sprite (its image is a
// generated name, "rt:<n>"). It draws with SDL's software renderer whatever backend runs, so
// a blurred copy of the screen also works headless.
//
// The picture is upright: its top row is the top of the captured area.
class RenderTexture : public Sprite {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }

  // Draws `root` (with its subtree) as it stands in the world, the world rectangle `area`
  // filling the picture, over a cleared picture.
  void capture(Node& root, const Rect& area, Color4B clearColor = Color4B{0, 0, 0, 0});
  // Gaussian blur of the captured picture, vertical pass then horizontal pass, or one pass.
  void blur(int radius);
  void blur(int radius, BlurDirection direction);

  const Bitmap& bitmap() const { return *bitmap_; }

 private:
  void publish();

  std::shared_ptr<Bitmap> bitmap_;
  std::string imageName_;
};

}  // namespace engine
