#pragma once

#include <optional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/ImagePaint.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class BarDirection { Left, Right };  // the side the bar grows from

// A bar showing percent (0..100, clamped) of its image: the part nearest its direction's side.
class LoadingBar : public Widget {
 public:
  LoadingBar();
  explicit LoadingBar(std::string image, float percent = 100.0f);
  static std::shared_ptr<LoadingBar> create(std::string image = {}, float percent = 100.0f) {
    return makePooled<LoadingBar>(std::move(image), percent);
  }

  void setImage(std::string image);
  const std::string& image() const { return paint_.image; }
  void setNineSlice(std::optional<NineSlice> insets) { paint_.nineSlice = insets; }
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(BarDirection direction) { direction_ = direction; }
  BarDirection direction() const { return direction_; }

  // The filled part in node space.
  Rect filledRect() const;

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  ImagePaint paint_;
  PictureName shown_;  // keeps the picture of `paint_` in use
  float percent_ = 100.0f;
  BarDirection direction_ = BarDirection::Left;
  bool ownSize_ = false;
};

}  // namespace engine
