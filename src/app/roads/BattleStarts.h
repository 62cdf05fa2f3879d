#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

struct BattleServices;
struct StoredBattle;

// The battle start that needs no server: the first tutorial battle, both sides from the
// monster groups of the constants "first_fight_id1" (the player's) and "first_fight_id2",
// seed 1000, background 8083, speed 1 (stored for later battles too), on a record reset first. False, with the reason
// logged and nothing entered, when a group cannot be built or a side would be empty.
bool initNewBattle(BattleServices& services);

// A player of a two-sided battle, as its result names them.
struct BattlePlayer {
  std::string name;
  int level = 0;
};

// The strategy hub's player battles (melee arena, guild battle, mine robbing; `pvpType` of
// Define::PVP_TYPE): a stored battle between two players, watched again (`isReplay`) or just
// fought, shown on the arena field and ended on the two-sided result by the stored stars.
// `siteId` is the robbed site of a robbery. False, with the player told, when the stored
// battle is refused (nothing of the record changes then).
bool gotoPVPBattle(BattleServices& services, const StoredBattle& battle, const BattlePlayer& left,
                   const BattlePlayer& right, bool isReplay, int pvpType, int siteId = 0);

// What a road that shows a server-fought battle sets beyond the stored battle itself: the
// battle kind (Define::PK_TYPE), the field, the engine mode and star list where the mode needs
// them, whether the replay's own `force_first` is honoured (only the league-war records) and
// whether the versus clip plays before the battle.
struct ReplayRoad {
  int kind = 0;
  std::int64_t background = 0;
  std::optional<int> fightType;  // unset: the engine mode the load leaves (1)
  std::optional<int> stars;      // unset: the replay's `result_star` entries
  bool forceFirst = false;
  bool versus = false;
};

namespace replay_road {
const ReplayRoad& arenaChallenge();
const ReplayRoad& arenaReport();
const ReplayRoad& leagueRecord();
const ReplayRoad& treasureRob();
const ReplayRoad& raider();
const ReplayRoad& worldBoss();
const ReplayRoad& friendSparring();
}  // namespace replay_road

// Loads the stored battle as the road says and starts it: the versus clip over the running
// scene, or the battle scene at once. The caller writes the result fields of its road's result
// screen before. False, with the player told, when the stored battle is refused (the record is
// then left as it was and no scene changes).
bool handOverReplay(BattleServices& services, const StoredBattle& battle, const ReplayRoad& road);

// A sparring fight with a friend, replayed from the server's stored battle on the arena field
// after the versus clip; the battle returns home when it ends. False, with the player told, when the stored battle is
// refused.
bool gotoFriendReplay(BattleServices& services, const StoredBattle& battle);

// A league-war record (battle kind GuildVideo, 14), replayed with its own first mover (none
// stored: the power rule) on the arena field after the versus clip; when it ends the battle
// returns home and opens the league window on its war tab. False, with the player told, when
// the stored battle is refused.
bool gotoGuildReplay(BattleServices& services, const StoredBattle& battle);

// The starts enter the battle scene, so the battle feature provides them and registers them at
// start (as popups are); a start asked for before logs that no battle is there and returns false.
struct BattleStartFunctions {
  std::function<bool(BattleServices&)> initNewBattle;
  std::function<bool(BattleServices&, const StoredBattle&, const BattlePlayer& left, const BattlePlayer& right,
                     bool isReplay, int pvpType, int siteId)>
      gotoPVPBattle;
  std::function<bool(BattleServices&, const StoredBattle&, const ReplayRoad&)> handOverReplay;
};
void registerBattleStarts(BattleStartFunctions starts);

}  // namespace app
