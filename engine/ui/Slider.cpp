/*
 * Turns a touch's x into a percent of the maximum, and paints the filled part and the ball from
 * that number. A touch runs through slideTo into setPercent, which clamps it, and the listener
 * hears of it only if the stored value changed; a call to setPercent from outside changes the
 * value silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImagePaint.h"

namespace engine {

Slider::Slider() { setTouchEnabled(true); }

void Slider::setBarImage(std::string image) {
  bar_ = std::move(image);
  if (ownSize_) return;
  if (auto size = naturalImageSize(bar_)) Node::setContentSize(*size);
}

void Slider::setContentSize(Size size) {
  ownSize_ = true;
  Node::setContentSize(size);
}

void Slider::setMaxPercent(float maxPercent) {
  // The maximum stays finite and above zero because ballPosition and draw divide by it.
  maxPercent_ = std::isfinite(maxPercent) && maxPercent > 0.0f ? maxPercent : 100.0f;
  setPercent(percent_);
}

void Slider::setPercent(float percent) {
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, maxPercent_) : 0.0f;
}

Vec2 Slider::ballPosition() const {
  const Size size = contentSize();
  return {size.width * percent_ / maxPercent_, size.height / 2};
}

void Slider::slideTo(Vec2 world) {
  const float width = contentSize().width;
  if (width <= 0.0f) return;
  const float before = percent_;
  // In a slider 200 wide with maximum 100, x = 50 gives 25, while x = 230 gives 115, which
  // setPercent cuts to 100.
  setPercent(convertToNodeSpace(world).x / width * maxPercent_);
  if (percent_ == before || !callback_) return;
  // Running a copy lets the listener replace callback_ without destroying the function being run.
  auto callback = callback_;
  callback(*this, SliderEvent::PercentChanged);
}

void Slider::draw(Renderer& renderer, const DrawContext& context) {
  ImagePaint paint;
  paint.tint = context.color;
  paint.opacity = context.opacity;
  paint.grey = context.grey;
  const Size size = contentSize();
  paint.image = bar_;
  drawImageBox(renderer, context.world, paint, {{0, 0}, size});
  paint.image = progress_;
  drawImageBox(renderer, context.world, paint, {{0, 0}, {size.width * percent_ / maxPercent_, size.height}});
  if (ball_.empty()) return;
  const Size ballSize = naturalImageSize(ball_).value_or(Size{size.height, size.height});
  const Vec2 centre = ballPosition();
  paint.image = ball_;
  drawImageBox(renderer, context.world, paint,
               {{centre.x - ballSize.width / 2, centre.y - ballSize.height / 2}, ballSize});
}

}  // namespace engine
