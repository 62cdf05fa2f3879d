#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include <cstdint>
#include <string>

namespace app {

class Row;
class SpaceCrackData;
struct StageRecords;

// Starts the battles against the monster groups of the tables (campaign, daily and
// counter-attack stages): a screen prepares the player's side and fires the start event, the
// server decides the battle and hands out its seed, stars and rewards, and the enemy waves are
// queued before the battle scene replays it. Also keeps the stage, chapter and daily records.
class TollgateCtrl : public Controller {
 public:
  static constexpr std::int64_t kRewardItemLeftOutOfMainStages = 10096;
  static constexpr const char* kBattleScene = "BattleScene";

  TollgateCtrl(ControllerContext& context, StageRecords& records, const SpaceCrackData& spaceCrack)
      : context_(context), records_(records), spaceCrack_(spaceCrack), handlers_(context.net) {}

  std::string_view name() const override { return "TollgateCtrl"; }
  void init() override;
  void clean() override;

  // The battle entries once the server has answered; false (and the configuration error shown)
  // when the tables lack the stage, city or a monster group.
  bool gotoBattle();
  bool gotoDailyTollgateBattle();
  bool gotoFightBackBattle();
  bool gotoTowerBattle();

 private:
  void listen();
  void askEnterBattle();
  void askEnterSpaceCrackBattle();
  bool failed(int ret);
  bool configError();
  // A won battle of a chapter's last stage in the tutorial saves the step past it.
  void saveChapterClearStep();
  // Queues the waves and enters the battle scene; false when a wave has no table row.
  bool startWaves(std::initializer_list<std::int64_t> groups, int restrictedCareer = 0);
  // A battle of one wave whose scene, mode and group a table row names.
  bool startOneWave(const Row& row, std::string_view background, std::string_view group, int pkType);

  ControllerContext& context_;
  StageRecords& records_;
  const SpaceCrackData& spaceCrack_;
  HandlerSet handlers_;
};

// The chapter tower's record.
class TowerCtrl : public Controller {
 public:
  TowerCtrl(ControllerContext& context, StageRecords& records)
      : context_(context), records_(records), handlers_(context.net) {}

  std::string_view name() const override { return "TowerCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  StageRecords& records_;
  HandlerSet handlers_;
};

}  // namespace app
