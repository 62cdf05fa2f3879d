#pragma once

#include "app/screens/kit/UILayer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace app {

// The league war's rank rewards: the league's points, the week's best, and the six tiers, each
// claimable once the week's best reaches its threshold. A claim goes to the game server; its
// answer redraws the tiers from the claimed bits it carries.
class LeaguesReward : public UILayer {
 public:
  LeaguesReward(std::int64_t guildRank, std::int64_t weekMaxRank, std::array<int, 6> flags);
  void onEnter() override;
  void OnExit();
  // Recomputes the war's claim flag and announces it ("Message_OnUpdataLeaguesRedPoint").
  void UpDataRedPoint();

  const std::array<int, 6>& flags() const { return flags_; }
  std::vector<UiMap>& rows() { return rows_; }
  // The config id of each drawn row, top to bottom.
  const std::vector<int>& order() const { return order_; }

 private:
  void drawTiers();

  std::int64_t guildRank_ = 0, weekMax_ = 0;
  std::array<int, 6> flags_{};
  std::vector<UiMap> rows_;
  std::vector<int> order_;
};

}  // namespace app
