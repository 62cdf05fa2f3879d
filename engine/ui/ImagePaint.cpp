#include "engine/ui/ImagePaint.h"

#include <algorithm>
#include <array>

#include "engine/render/ImageCatalog.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

void drawPiece(Renderer& renderer, const AffineTransform& world, const ImagePaint& paint,
               const Rect& source, const Rect& box, bool allowEmpty = false) {
  if (!allowEmpty && (box.size.width <= 0.0f || box.size.height <= 0.0f)) return;
  ImageDraw draw;
  draw.name = paint.image;
  draw.source = source;
  draw.size = box.size;
  draw.tint = paint.tint;
  draw.opacity = paint.opacity;
  draw.grey = paint.grey;
  renderer.drawImage(world * AffineTransform::translation(box.origin.x, box.origin.y), draw);
}

// Splits [0, total] into three spans, the caps shrunk evenly when they do not fit.
std::array<float, 4> spans(float total, float capLow, float capHigh) {
  const float caps = capLow + capHigh;
  if (caps > total && caps > 0.0f) {
    const float k = total / caps;
    capLow *= k;
    capHigh *= k;
  }
  return {0.0f, capLow, total - capHigh, total};
}

}  // namespace

std::optional<Size> naturalImageSize(const std::string& image) {
  if (image.empty()) return std::nullopt;
  return ImageCatalog::shared().sizeOf(image);
}

void drawImageBox(Renderer& renderer, const AffineTransform& world, const ImagePaint& paint, const Rect& box) {
  if (paint.image.empty()) return;
  if (box.size.width <= 0.0f || box.size.height <= 0.0f) {
    // A missing picture of a widget without a size of its own still shows the backend's
    // placeholder (drawn for an empty size); a known one has nothing to show in no room.
    if (!naturalImageSize(paint.image)) drawPiece(renderer, world, paint, paint.source, {box.origin, {0, 0}}, true);
    return;
  }
  const auto natural = paint.nineSlice ? naturalImageSize(paint.image) : std::nullopt;
  if (!natural) {
    drawPiece(renderer, world, paint, paint.source, box);
    return;
  }
  const NineSlice& n = *paint.nineSlice;
  // Source spans run from the image's top; destination spans from the box's bottom.
  const auto sx = spans(natural->width, n.left, n.right);
  const auto sy = spans(natural->height, n.top, n.bottom);
  const auto dx = spans(box.size.width, n.left, n.right);
  const auto dy = spans(box.size.height, n.bottom, n.top);
  for (int row = 0; row < 3; ++row) {      // row 0 = top of the image
    for (int col = 0; col < 3; ++col) {
      const Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      if (source.size.width <= 0.0f || source.size.height <= 0.0f) continue;
      const int up = 2 - row;                // destination row counted from the bottom
      const Rect dest{box.origin.x + dx[col], box.origin.y + dy[up], dx[col + 1] - dx[col], dy[up + 1] - dy[up]};
      drawPiece(renderer, world, paint, source, dest);
    }
  }
}

}  // namespace engine
