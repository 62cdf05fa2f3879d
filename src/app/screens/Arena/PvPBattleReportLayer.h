#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

namespace pro_battle_record {
class SGetArenaBattleRecord;
class SGetBattleRecordReplay;
}  // namespace pro_battle_record

namespace app {

// The arena's battle reports over the arena: the battles that moved the player's rank (each
// with its replay, shown after the versus clip) and the battles others fought against the
// player's defence, on two tabs.
class PvPBattleReportLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 110;
  static constexpr int kKeptReports = 10;

  explicit PvPBattleReportLayer(const pro_battle_record::SGetArenaBattleRecord& msg);
  static std::shared_ptr<PvPBattleReportLayer> show(const pro_battle_record::SGetArenaBattleRecord& msg);

  void selectTab(int tab);
  int selectedTab() const { return tab_; }
  int defaultZOrder() const override { return 20; }

 private:
  void fillRankChanges(const pro_battle_record::SGetArenaBattleRecord& msg);
  void fillDefences(const pro_battle_record::SGetArenaBattleRecord& msg);
  void onReplay(const pro_battle_record::SGetBattleRecordReplay& reply);

  int tab_ = 1;
};

}  // namespace app
