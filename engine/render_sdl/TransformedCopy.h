#pragma once

#include "engine/base/Color.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/DrawList.h"
#include "engine/render_sdl/PixelTransform.h"

namespace engine {

// Draws a rectangle of a picture's pixels straight into a target's pixels under any affine map
// (scaled, flipped, turned, skewed), the way SDL's software renderer draws such a copy but in
// one pass and without the temporary pictures SDL makes for it (for a turned copy it scales a
// copy, turns that into another and blends the result).
//
// Every target pixel whose centre the map puts inside the rectangle takes the source pixel under
// that centre (nearest-pixel, as SDL samples), modulated by a tint and an opacity, and is
// blended "source over" as SDL blends: colour = s * sa + d * (1 - sa), alpha = sa + da * (1 - sa).
// Rounding is exact to the nearest step, where SDL truncates: the two agree within a step.
class TransformedCopy {
 public:
  // The rectangle drawn: `width` x `height` pixels, the first at `pixels`, rows `stride` pixels
  // apart.
  struct Source {
    const Pixel* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
  };

  // `toTarget` maps source coordinates (0..width across, 0..height down, pixel centres at
  // halves) into target pixels. Only target pixels inside `clip` change; nothing is drawn for a
  // map that flattens the rectangle.
  static void draw(Bitmap& target, const PixelBox& clip, const Source& source, const PixelTransform& toTarget,
                   Color4B modulation);

  // Blends `count` source pixels, modulated, over `target` (one row of a copy).
  static void blendRow(Pixel* target, const Pixel* source, int count, Color4B modulation);
};

}  // namespace engine
