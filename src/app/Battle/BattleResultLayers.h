#pragma once

#include "app/UILayer.h"
#include "app/DataCenter/RewardInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the victory screen shows: the stars the server decided and the rewards of the start
// reply, with the expected experience and gold.
struct VictoryRecord {
  int star = 0;
  std::vector<RewardInfo> rewards;
  std::vector<std::string> rewardNames;  // beside `rewards`; empty where the tables name none
  std::int64_t nExp = 0;
  std::int64_t nGlod = 0;
  // The world boss's form: the damage of the fight and the honour it earned, shown in place of
  // the experience and gold.
  struct BossDamage {
    std::int64_t damage = 0;
    std::int64_t honour = 0;
  };
  std::optional<BossDamage> bossDamage;
  // The rob's form: the fragment robbed (its name in its quality colour) or, when none was
  // taken, the no-fragment text.
  struct RobbedPiece {
    bool taken = false;
    std::string name;
    int quality = 0;
  };
  std::optional<RobbedPiece> robbed;
};

// The victory screen: the stars reveal one after another, then the rewards; a tap after the
// reveal leaves the battle (`onExit`). Taps during the reveal do nothing.
class BattleSuccessLayer : public UILayer {
 public:
  static constexpr float kStarSeconds = 0.3f;
  BattleSuccessLayer(const VictoryRecord& record, std::function<void()> onExit);
  bool revealed() const { return revealed_; }
  void tap();

 private:
  bool revealed_ = false;
  std::function<void()> onExit_;
};

// The defeat screen: any tap leaves the battle.
class BattleFailLayer : public UILayer {
 public:
  explicit BattleFailLayer(std::function<void()> onExit);

 private:
  std::function<void()> onExit_;
};

// The pause popup: music and sound switches, continue, quit (which always leaves the battle).
class BattlePauseLayer : public UILayer {
 public:
  BattlePauseLayer(std::function<void()> onContinue, std::function<void()> onQuit);
};

}  // namespace app
