/*
 * Shows a share of an image, growing from the left or right side of the node. The setters store
 * the state, and draw works out the filled rectangle from it each time, cutting the same share out
 * of the image. The node follows the image's natural size until a caller sets a size.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar::LoadingBar() = default;

LoadingBar::LoadingBar(std::string image, float percent) {
  setImage(std::move(image));
  setPercent(percent);
}

void LoadingBar::setImage(std::string image) {
  paint_.image = std::move(image);
  shown_ = paint_.image;
  // A size set through setContentSize outlasts later images. The qualified call below bypasses the
  // override, so ownSize_ stays false and the next image can resize the bar again.
  if (ownSize_) return;
  if (auto size = naturalImageSize(paint_.image)) Node::setContentSize(*size);
}

void LoadingBar::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
}

void LoadingBar::setPercent(float percent) {
  // Clamp would let NaN through, so it becomes 0, as do both infinities.
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

Rect LoadingBar::filledRect() const {
  const Size size = contentSize();
  const float width = size.width * percent_ / 100.0f;
  // At 25 percent of a 200 wide bar, width is 50, so a Right bar starts at x 150.
  const float x = direction_ == BarDirection::Left ? 0.0f : size.width - width;
  return {x, 0, width, size.height};
}

void LoadingBar::draw(Renderer& renderer, const DrawContext& context) {
  const Rect filled = filledRect();
  if (filled.size.width <= 0.0f) return;
  ImagePaint paint = paint_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = context.grey;
  if (!paint.nineSlice) {
    // A plain bar shows the matching part of its image rather than squeezing all of it.
    if (const auto natural = naturalImageSize(paint.image)) {
      const float share = percent_ / 100.0f;
      const float w = natural->width * share;
      paint.source = {direction_ == BarDirection::Left ? 0.0f : natural->width - w, 0, w, natural->height};
    }
  }
  drawImageBox(renderer, context.world, paint, filled);
}

}  // namespace engine
