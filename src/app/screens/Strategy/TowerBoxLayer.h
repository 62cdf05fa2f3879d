#pragma once

#include "app/records/Strategy/TrialTowerData.h"
#include "app/screens/kit/UILayer.h"

#include <array>
#include <memory>

namespace app {

// Today's three boxes of the trial tower: the first is free and ends the day's climb (after a
// confirmation), the second and third cost diamonds and need a VIP level (st_tower_config).
// A taken box opens the reward popup and tells the hub to redraw its red point; a refused one
// is drawn closed again and the choice is free again.
class TowerBoxLayer : public UILayer {
 public:
  TowerBoxLayer();

  void boxInfoInit();
  void updateBoxState();
  void selectedBox(int place);
  void updateBoxInfo(int place);
  const std::array<trial_tower::TowerBox, 3>& boxes() const { return boxes_; }
  bool canSelectedBox() const { return canSelectedBox_; }

 private:
  void openBox(int place);
  void onReply(int ret, const std::vector<TowerReward>& rewards);

  trial_tower::BoxCosts costs_;
  std::array<trial_tower::TowerBox, 3> boxes_{};
  bool canSelectedBox_ = true;
  int selectedBoxIndex_ = 0;
  int give_tower_reward_cost_ = 0;
  std::shared_ptr<void> lock_;
};

}  // namespace app
