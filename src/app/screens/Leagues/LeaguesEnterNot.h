#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace battle_guild_fight {
class FightGuild;
}

namespace app {

// Tab 6's match-up panel of a registered league from the adjustment phase on: both leagues with
// power, registered players and the result, the records and rank-reward buttons, and the
// chairman's order editor during the adjustment phase (button states 1 open, 0 close,
// 2 confirm; see league_war::Adjustment). It asks the window for everything through named events.
class LeaguesEnterNot {
 public:
  static constexpr const char* kName = "LeaguesEnterNot";
  engine::NodePtr create();
  void setMeFight(const battle_guild_fight::FightGuild* ours);
  // Without data (or an opponent of id 0) the other side shows as not yet known.
  void setEnemyFight(const battle_guild_fight::FightGuild* theirs);
  void SetWin(int win);
  void SetAdjustment(int state);
  void settype(bool editing);
  // Draws the editor's list from the registered players (and refreshes the reward mark).
  void UpDataScroll();
  void ClearScroll();
  void UpdateRedPoint();
  void OnExit();

  int adjustment() const { return adjustment_; }
  bool editing() const { return editing_; }
  UiMap& map() { return map_; }
  std::vector<UiMap>& rows() { return rows_; }

 private:
  void pressOrder();
  UiMap map_;
  std::vector<UiMap> rows_;
  std::string numTemplate_[2], nameTemplate_[2];
  int adjustment_ = 1;
  bool editing_ = false;
  engine::ListenerRegistration listPlayers_, redPoint_;
};

}  // namespace app
