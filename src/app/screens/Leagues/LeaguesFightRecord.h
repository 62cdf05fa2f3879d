#pragma once

#include "app/screens/kit/UILayer.h"

#include <vector>

namespace battle_guild_fight {
class SGuildFightBattleRecord;
}

namespace app {

// The league war's records: one row per battle fought for the player's league, both fighters
// and the result, and a replay button per row (it fires "Message_ViewVideo" with the record's
// id; the window asks the battle server for the replay). It registers no handler.
class LeaguesFightRecord : public UILayer {
 public:
  explicit LeaguesFightRecord(const battle_guild_fight::SGuildFightBattleRecord& msg);
  void OnExit();
  std::vector<UiMap>& rows() { return rows_; }

 private:
  std::vector<UiMap> rows_;
};

}  // namespace app
