#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

namespace pro_rank {
class SGetRankList;
}

namespace app {

// The raider boards: tab 1 the points board (asked for on entering), tab 2 the damage board
// (asked for the first time it is chosen), tab 3 the rank rewards of both boards side by side.
// A row's look button opens that player's card.
class RocketsRankLayer : public UILayer {
 public:
  static constexpr float kBoardRow = 110;
  static constexpr float kTierRow = 35;
  static constexpr float kBoardMinHeight = 420;
  static constexpr float kTiersMinHeight = 371;

  RocketsRankLayer();
  static std::shared_ptr<RocketsRankLayer> show();

  void onEnter() override;
  void selectTab(int tab);
  int tab() const { return tab_; }
  int rows(int board) const;
  int tierRows() const { return tierRows_; }

 private:
  void onBoard(const pro_rank::SGetRankList& reply);
  void drawTiers();

  int tab_ = 0;
  bool damageAsked_ = false;
  int pointsRows_ = 0;
  int damageRows_ = 0;
  int tierRows_ = 0;
};

}  // namespace app
