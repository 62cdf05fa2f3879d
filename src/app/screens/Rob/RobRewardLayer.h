#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace pro_treasure {
class SGetTreasureReward;
}

namespace app {

// The rob tasks of the day in the server's order: each task's text in its reward's quality
// colour, its progress and reward, and a claim button, bright once the target is reached (a
// tap on a grey one sends nothing). A claim replaces the list by the server's and tells the
// robbing hub; a refusal shows its code and keeps the list.
class RobRewardLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 110;

  RobRewardLayer();
  static std::shared_ptr<RobRewardLayer> show();
  int defaultZOrder() const override { return 20; }

  void claim(int configId);
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void buildList();
  void onClaim(const pro_treasure::SGetTreasureReward& reply);

  std::vector<UiMap> rows_;
};

}  // namespace app
