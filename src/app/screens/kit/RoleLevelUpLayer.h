#pragma once

#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The plain level-up popup: old and new level and the energy before and after the level gift.
class RoleLevelUpLayer : public UILayer {
 public:
  // Shows the popup when the level rose since it was last recorded, then records it.
  static void check();
  static std::shared_ptr<RoleLevelUpLayer> show();
  RoleLevelUpLayer();

 private:
  bool closing_ = false;
};

// The introduction pictures of the running time-limited activities, stacked, each with its own
// close button; closing the first (lowest) one ends the stack and clears the login flag.
class ShowActivity : public UILayer {
 public:
  static constexpr const char* kCloseButton = "UI/gonggong/hpyjui_anniu4.png";
  // Null for an empty list: a stack without pictures would have no close button.
  static std::shared_ptr<ShowActivity> create(const std::vector<int>& activeTypes);
  explicit ShowActivity(const std::vector<int>& activeTypes);
  std::size_t pictureCount() const { return pictures_.size(); }

 private:
  void closePicture(int tag);
  std::vector<std::weak_ptr<engine::Node>> pictures_;
};

}  // namespace app
