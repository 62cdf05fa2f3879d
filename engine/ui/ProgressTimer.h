#pragma once

#include <memory>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/scene/Node.h"

namespace engine {

enum class ProgressType { Radial, Bar };

// Shows part of an image by a percentage (0..100). A bar grows from `midpoint` along the axes
// whose change rate is 1 (midpoint (0, y) with rate (1, 0) fills from the left). A radial timer
// sweeps clockwise from the top; the drawing interface has no sector fill, so it is drawn whole
// while the percentage is above 0.
class ProgressTimer : public Node {
 public:
  ProgressTimer();
  explicit ProgressTimer(std::string image);
  static std::shared_ptr<ProgressTimer> create(std::string image) {
    return makePooled<ProgressTimer>(std::move(image));
  }

  void setImage(std::string image);
  const std::string& image() const { return image_; }
  void setType(ProgressType type) { type_ = type; }
  ProgressType type() const { return type_; }
  void setPercentage(float percent);
  float percentage() const { return percent_; }
  void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate) { rate_ = rate; }
  Vec2 barChangeRate() const { return rate_; }
  void setReverseDirection(bool on) { reverse_ = on; }

  // The shown part as fractions of the image (0..1, from the bottom-left).
  Rect shownFraction() const;

  void draw(Renderer& renderer, const DrawContext& context) override;

 private:
  PictureName image_;
  ProgressType type_ = ProgressType::Radial;
  float percent_ = 0.0f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1.0f, 1.0f};
  bool reverse_ = false;
};

}  // namespace engine
