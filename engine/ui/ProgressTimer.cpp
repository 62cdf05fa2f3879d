/*
 * Shows the part of an image that matches a percentage. shownFraction turns the percentage, type,
 * midpoint and change rate into a rectangle in fractions of the image, and draw scales that
 * rectangle twice: by the image's natural size for the source and by the node's size for the
 * target. Both use the same fractions, so a bar uncovers its image instead of squeezing it.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImagePaint.h"

namespace engine {
namespace {

// One axis of a bar: the shown span [start, start + length] of [0, 1].
std::pair<float, float> span(float fraction, float midpoint, float rate) {
  // With rate 1 and fraction 0.25 the length is 0.25, starting at 0 for midpoint 0 and at 0.375
  // for midpoint 0.5. With rate 0 the length is 1, so that axis is shown whole at every
  // percentage.
  const float length = 1.0f - rate * (1.0f - fraction);
  const float start = std::clamp(midpoint, 0.0f, 1.0f) * (1.0f - length);
  return {start, length};
}

}  // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer::ProgressTimer(std::string image) : ProgressTimer() { setImage(std::move(image)); }

void ProgressTimer::setImage(std::string image) {
  image_ = std::move(image);
  if (auto size = naturalImageSize(image_)) setContentSize(*size);
}

void ProgressTimer::setPercentage(float percent) {
  // Clamp would let NaN through, so values that are not finite become 0.
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

Rect ProgressTimer::shownFraction() const {
  const float f = reverse_ ? 1.0f - percent_ / 100.0f : percent_ / 100.0f;
  if (type_ == ProgressType::Radial) return f > 0.0f ? Rect{0, 0, 1, 1} : Rect{};
  const auto [x, w] = span(f, midpoint_.x, std::clamp(rate_.x, 0.0f, 1.0f));
  const auto [y, h] = span(f, midpoint_.y, std::clamp(rate_.y, 0.0f, 1.0f));
  return {x, y, w, h};
}

void ProgressTimer::draw(Renderer& renderer, const DrawContext& context) {
  const Rect part = shownFraction();
  if (part.size.width <= 0.0f || part.size.height <= 0.0f || image_.empty()) return;
  const Size size = contentSize();
  ImagePaint paint;
  paint.image = image_;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  // The fractions count from the bottom, so y is flipped: the lowest quarter of an image 100 high
  // is the source from 75 with height 25.
  if (const auto natural = naturalImageSize(image_)) {
    // Image pixels count from the top.
    paint.source = {part.origin.x * natural->width, (1.0f - part.maxY()) * natural->height,
                    part.size.width * natural->width, part.size.height * natural->height};
  }
  drawImageBox(renderer, context.world, paint,
               {part.origin.x * size.width, part.origin.y * size.height, part.size.width * size.width,
                part.size.height * size.height});
}

}  // namespace engine
