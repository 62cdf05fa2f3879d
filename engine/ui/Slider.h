#pragma once

#include <functional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class SliderEvent { PercentChanged };

// A horizontal slider: a bar, the progress part of it and a ball. Touching or dragging sets
// the percent (0..100) from the touch's x along the bar and reports each change.
class Slider : public Widget {
 public:
  using Callback = std::function<void(Slider& sender, SliderEvent event)>;

  Slider();
  static std::shared_ptr<Slider> create() { return makePooled<Slider>(); }

  void setBarImage(std::string image);
  void setProgressBarImage(std::string image) { progress_ = std::move(image); }
  void setBallImage(std::string image) { ball_ = std::move(image); }
  const std::string& barImage() const { return bar_; }

  void setPercent(float percent);
  float percent() const { return percent_; }
  void setMaxPercent(float maxPercent);
  float maxPercent() const { return maxPercent_; }
  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  // Centre of the ball in node space.
  Vec2 ballPosition() const;

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void onTouchBeganInside(Vec2 world) override { slideTo(world); }
  void onTouchMovedTo(Vec2 world) override { slideTo(world); }

 private:
  void slideTo(Vec2 world);

  PictureName bar_, progress_, ball_;
  Callback callback_;
  float percent_ = 0.0f;
  float maxPercent_ = 100.0f;
  bool ownSize_ = false;
};

}  // namespace engine
