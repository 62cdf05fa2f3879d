#pragma once

#include <optional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

class Renderer;

// Cap insets of a nine-slice image, in image pixels: the corners keep their size, the edges
// stretch along one axis and the middle along both.
struct NineSlice {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const NineSlice&) const = default;
};

// One image as widgets draw it: stretched over a box, or nine-sliced when insets are given
// and the image's natural size is known.
struct ImagePaint {
  std::string image;
  std::optional<NineSlice> nineSlice;
  Color3B tint = Color3B::white();
  std::uint8_t opacity = 255;
  bool grey = false;
  // Region of the image (image pixels, from the top-left corner); empty = all of it.
  Rect source;
};

// Draws `paint` over `box` (node space).
void drawImageBox(Renderer& renderer, const AffineTransform& world, const ImagePaint& paint, const Rect& box);

// Natural size of an image, when the catalog knows it.
std::optional<Size> naturalImageSize(const std::string& image);

}  // namespace engine
