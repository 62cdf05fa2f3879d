#pragma once

#include "app/records/DataCenter/DyGuild.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The hall's chest: the day's contribution tiers, lowest threshold first; a tier opens when the
// association's contribution of the day reaches it and is claimed once (its bit in got_reward).
class GuildRewardLayer : public UILayer {
 public:
  static constexpr float kRowH = 66, kRowTop = 33;

  GuildRewardLayer();
  void onEnter() override;

  static std::vector<GuildRewardRow> getRewardData();
  void updateCells();
  void getReward(int index, std::int64_t contribute);
  std::vector<UiMap>& rows() { return rows_; }

 private:
  UiMap createCell(const GuildRewardRow& cfg, int index);
  std::vector<GuildRewardRow> tiers_;
  std::vector<UiMap> rows_;
  int reward_index_ = 0;
};

}  // namespace app
