#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

class CFightData;

// A battle the server fought and hands over to be shown (the `replay` record of the arena,
// report, friend, league, raider, robbing, first-kill, tower and world-boss answers). The
// sides are other players' lineups as JSON text.
struct StoredBattle {
  struct Info {
    std::string attacker_name;
    std::string defender_name;
    int attacker_hero_configid = 0;  // odd: the boy figure
    int defender_hero_configid = 0;
    std::optional<int> force_first;
  };
  std::int64_t seed = 0;
  int result_star = 0;  // 0: the attacker lost
  std::string attacker_formation;  // {"heros": [herodata...], "player_extra_attr": [numbers]}
  std::string defender_formation;  // [ wave, ... ] of the same objects, in fighting order
  double attacker_power = 0;
  double defender_power = 0;
  std::optional<Info> info;
};

// Loads a stored battle of battle kind `kind` into the record (as `setPvPData`): the seed, the
// attacker side, the first defender wave and the waves to come, the powers, the players' names
// and figures, who moves first. The text comes from outside and is checked before anything is
// changed: JSON of the right shape, every fighter complete, positions 1 to 6 without repeats
// on a side, a fighter on each side. Returns the reason when it refuses; the record is then
// left as it was.
std::optional<std::string> loadStoredBattle(const StoredBattle& battle, int kind, CFightData& fight);

}  // namespace app
