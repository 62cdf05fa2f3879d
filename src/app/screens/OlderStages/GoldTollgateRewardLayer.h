#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_buy_gold.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <vector>

namespace app {

// The gold stage's damage tiers, lowest first: the day's damage, and per tier its gold and a
// claim button that is bright once the damage reaches the tier.
class GoldTollgateRewardLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 70;
  static constexpr float kTopMargin = 35;

  GoldTollgateRewardLayer();

  void updateUI();
  // Asks for the tier of that threshold; only the last one asked for is remembered.
  void requestReward(std::int64_t hurt);
  UiMap& row(std::size_t i) { return rows_.at(i); }
  std::size_t rowCount() const { return rows_.size(); }

 private:
  void onReward(const pro_buy_gold::SFetchGoldReward* msg);

  std::vector<UiMap> rows_;
  std::int64_t asked_ = -1;
};

}  // namespace app
