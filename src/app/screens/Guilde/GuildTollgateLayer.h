#pragma once

#include "app/records/DataCenter/GuildTables.h"
#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The association's boss stages at its current boss level: the vanguard (always fightable),
// six elite guards that lie as tombstones once beaten, the boss; two plays a day for each
// player. A sliding panel below holds the elite rewards and every boss level's first-kill
// reward, claimed level by level up to the highest level reached.
class GuildTollgateLayer : public UILayer {
 public:
  static constexpr float kHiddenY = -560;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kRowH = 122, kRowHalf = 61;
  static constexpr int kEliteGuards = 6;

  GuildTollgateLayer();
  void onEnter() override;

  void updateUI();
  void updateRewardCells();
  void initTollgateInfo();
  void initRewardView();
  void hideRewardView();
  void showRewardView();
  void setBossCell(UiMap& cell, const GuildBossRow& boss);
  void enterTollgate(int tollgate_id);
  void tapStage(int tollgate_id);

  std::vector<UiMap>& bossRows() { return rows_; }
  engine::Node* panelRed() const { return panelRed_; }

 private:
  void standStage(const std::string& project, const std::string& model, int tollgate_id);
  float panelY_ = 0;
  std::vector<UiMap> rows_;
  std::vector<int> rowLevels_;
  engine::Node* panelRed_ = nullptr;
  int askedLevel_ = 0;
};

// The result of an association stage: the master's portrait and the coins gained; confirm
// leaves the battle.
class GuildTollgateWinLayer : public UILayer {
 public:
  GuildTollgateWinLayer(int master_id, long long num);
};

}  // namespace app
