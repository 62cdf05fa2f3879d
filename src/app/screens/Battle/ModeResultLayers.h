#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <vector>

namespace app {

// The small result popups of the strategy hub's modes. Each shows the player's master and the
// few figures of its mode, pops in, and its confirm button fires `QelEvent.AssaultBattleExit`
// (the battle scene answers by returning to the hub). They read the hub's records and the
// hand-over record through the battle services.
class ModeResultLayer : public UILayer {
 protected:
  explicit ModeResultLayer(const std::string& layout);
  // The master's portrait, from the `st_master` row of `masterId` (a stand-in box without one).
  void showMaster(std::int64_t masterId);
  // The master of the lineup remembered on the device for these modes, else the battle's own
  // (a battle played from the server's record may name none).
  std::int64_t lineupMaster() const;
  void setText(const std::string& name, const std::string& value);
  // Fills the item cell `name` and gives it a press-and-hold tip; hides it when `reward` is none.
  void showReward(const std::string& name, const RewardInfo* reward);
  // What the confirm button does before the exit event.
  virtual void beforeExit() {}
};

// The trial tower: the gold of its first reward ("+50" without one); asks for the tower's
// record again when it opens.
class BattleTowerResultLayer : public ModeResultLayer {
 public:
  static constexpr std::int64_t kDefaultGold = 50;
  BattleTowerResultLayer();
};

// The hub's boss battle: the damage dealt and the first reward (hidden without one).
class BattleWorldBossResultLayer : public ModeResultLayer {
 public:
  BattleWorldBossResultLayer(std::int64_t harm, const std::vector<RewardInfo>& rewards);
};

// The attackers: the damage of the battle (0 after leaving early) and the honour gained, shown
// as `addHonor` until the server's answer to the report (`strikeEnded`) gives it; no gold.
class BattleAssaultResultLayer : public ModeResultLayer {
 public:
  explicit BattleAssaultResultLayer(std::int64_t addHonor);
};

// The remains exploration: the site's item, the amount robbed and the title of the outcome.
class BattleRemainsResultLayer : public ModeResultLayer {
 public:
  static constexpr const char* kWinTitle = "UI/FightResultUI/FightSuccess/JS_imgWin.png";
  static constexpr const char* kLoseTitle = "UI/FightResultUI/FightFail/JS_imgShibai.png";
  BattleRemainsResultLayer();
};

// The space crack: the break-through material won against the chosen lineup; claims the star
// milestone the battle crossed when it opens; leaving marks the result as seen.
class BattleSpaceCrackResultLayer : public ModeResultLayer {
 public:
  static constexpr int kLeftThroughResult = 2;
  BattleSpaceCrackResultLayer();

 private:
  void beforeExit() override;
};

}  // namespace app
