#pragma once

#include "app/records/WorldBoss/WorldBossRules.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace pro_rank {
class SGetRankList;
}

namespace app {

// The world boss's damage board over its scene, with the reward bands: the player's own band
// and the band to reach from the player's place, the board as the server ranks it (each row
// opening that player's card) and the bands listed for show.
class WorldBossRankLayer : public UILayer {
 public:
  static constexpr float kBoardRow = 110;
  static constexpr float kBandRow = 35;
  static constexpr float kBoardMinHeight = 420;
  static constexpr float kBandsMinHeight = 371;

  explicit WorldBossRankLayer(int myRank);
  static std::shared_ptr<WorldBossRankLayer> show(int myRank);

  void onEnter() override;
  void selectTab(int tab);
  // A board reply: only the world boss's (110) is drawn.
  void onBoard(const pro_rank::SGetRankList& reply);
  int boardRows() const { return boardRows_; }
  int defaultZOrder() const override { return 20; }

 private:
  void drawOwn();
  void drawBands();

  int myRank_;
  int tab_ = 0;
  int boardRows_ = 0;
  std::vector<world_boss_rules::Band> bands_;
};

}  // namespace app
