#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace app {

class StrategyData;
struct StageRecords;

// The strategy hub's messages that outlive its screens:
// - the melee arena's figures (`SGetPVPInfo`, asked by the hub's melee card, its fast road and
//   the season's end), stored with the player's own card; then the open melee popup redraws
//   (`updatePVPInfo`) or, with none open, the hub opens it (`openPVPLayer`);
// - the attackers: the own list and the day's totals (`SStrikeData`), a removal (`SRemoveStrike`,
//   then `removeStrike`) and the crystals (`SCrystalChange`, then `crystalChange`); while the
//   shared tab shows, the own list is kept aside rather than shown;
// - the attackers battle: `AssaultBattleStart` asks the server (`CStartStrike` with the chosen
//   attacker) and its answer (only to that request, not to a raider's attack) queues the attacker's monster group with the boss's HP left and
//   enters the battle scene; the answer to its report (`SEndStrike`) stores the honour gained
//   and the day's total, then `strikeEnded` (a refusal shows its code and changes nothing);
// - the campaign map's attacker check (`updateAssaultState`): a newly arrived attacker still in
//   the list is announced once (the appearance popup), one no longer there is forgotten.
class StrategyHubCtrl : public Controller {
 public:
  StrategyHubCtrl(ControllerContext& context, StrategyData& hub, StageRecords& stage)
      : context_(context), hub_(hub), stage_(stage), handlers_(context.net) {}
  std::string_view name() const override { return "StrategyHubCtrl"; }
  void init() override;
  void clean() override;

  // Queues the chosen attacker's group as the enemy, its boss with the HP left; false, with
  // nothing entered, when the attacker or its rows are missing.
  bool gotoAssaultBattle();
  void checkAssault();
  // Asks for the melee figures again (a new server day): the answer opens no popup.
  void askPVPInfoAgain();

 private:
  void claimStrikeReplies();

  ControllerContext& context_;
  StrategyData& hub_;
  StageRecords& stage_;
  HandlerSet handlers_;
  bool startAsked_ = false;
  // Answers still due to requests of askPVPInfoAgain.
  int quietPVPInfo_ = 0;
};

}  // namespace app
