#pragma once

#include <cstdint>
#include <vector>

#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/PixelTransform.h"

namespace benchref {

using engine::Bitmap;
using engine::Pixel;
using engine::PixelTransform;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  PixelRect intersected(const PixelRect& o) const;
  bool empty() const { return width <= 0 || height <= 0; }
};

// How a bitmap is put down: its channels are multiplied by the tint, its alpha by the opacity.
struct BitmapPaint {
  std::uint8_t r = 255, g = 255, b = 255;
  std::uint8_t opacity = 255;
  bool flipX = false;
  bool flipY = false;
  bool grey = false;  // by luminance, before the tint
};

// The hand-written software canvas the engine drew with before it drew through SDL's renderer,
// kept here as the baseline its frame benchmarks compare against. Software drawing into a bitmap: filled and textured rectangles under any affine transform,
// blended "source over" with straight alpha, cut by a stack of clip rectangles. Every pixel
// whose centre falls inside the transformed rectangle is drawn; sampling is nearest-pixel, so
// a picture is the same on every machine.
class Canvas {
 public:
  explicit Canvas(Bitmap& target);

  Bitmap& target() { return *target_; }
  void clear(Pixel colour);

  void pushClip(const PixelRect& rect);  // intersected with the current clip
  void popClip();
  const PixelRect& clip() const { return clips_.back(); }

  void fillRect(const PixelTransform& transform, float width, float height, Pixel colour);
  // Draws the part (sx, sy, sw, sh) of `source` into the local rectangle (0, 0, width, height).
  void drawBitmap(const Bitmap& source, const PixelRect& part, const PixelTransform& transform, float width,
                  float height, const BitmapPaint& paint);

  static Pixel blend(Pixel destination, Pixel source);

 private:
  PixelRect unturnedArea(const PixelTransform& transform, float width, float height) const;
  template <typename Shade>
  void rasterize(const PixelTransform& transform, float width, float height, Shade shade);

  Bitmap* target_;
  std::vector<PixelRect> clips_;
};

}  // namespace benchref
