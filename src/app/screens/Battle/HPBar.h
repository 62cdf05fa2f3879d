#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace app {

// The small bar over a fighter's head: an HP fill that slides to each new value in 18 frames
// whatever the distance and the battle speed, an anger fill, and the anger count (".5") shown
// only above the anger cap. Only a visible bar moves; a slide asked for while it is hidden runs
// once it shows again. An enemy's node is mirrored, but it turns its bar back, so the bar is
// built as both camps see it: the HP fill drains toward its left end and the count stands to its
// right.
class HPBar : public engine::Node {
 public:
  static constexpr int kSlideFrames = 18;
  static constexpr float kMaxAnger = 4;  // the anger count shows above this

  HPBar(const std::string& barImage, const std::string& boardImage, int camp);

  // Slides the HP fill to floor(percent); a new slide starts from where the fill stands.
  void TweenTo(double percent);
  // Sets the HP fill at once; the next slide starts from there.
  void setCurrent(double percent);
  void setAnger(double percent, double anger);

  double currentPercent() const { return current_; }
  int targetPercent() const { return target_; }
  bool isTween() const { return tween_; }
  double eachPercent() const { return each_; }
  double angerPercent() const;
  const std::string& angerCount() const;
  static constexpr const char* kBoard = "battle/Battle_bloodboard.png";
  static constexpr const char* kFill = "battle/Battle_graybar.png";
  static constexpr const char* kAngerFill = "battle/anger_load.png";
  static constexpr const char* kCountGlyphs = "UI/Fight/ziti2.png";

 private:
  void step();
  void show();

  std::shared_ptr<engine::Node> hpFill_;
  std::shared_ptr<engine::Node> angerFill_;
  std::shared_ptr<engine::Node> count_;  // the glyph atlas, or plain text without it
  std::string countText_;
  double current_ = 100;
  int target_ = 0;
  double each_ = 1;
  bool tween_ = false;
};

}  // namespace app
