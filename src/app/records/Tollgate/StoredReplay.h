#pragma once

#include "app/records/Tollgate/StoredBattle.h"

namespace pro_battle_record {
class BattleReplay;
}

namespace app {

// The fields every kind of replay message keeps under the same names: the seed, the stars, and
// both sides' lineups and powers.
template <class Replay>
StoredBattle storedBattleFields(const Replay& replay) {
  StoredBattle battle;
  battle.seed = replay.seed();
  battle.result_star = replay.result_star();
  battle.attacker_formation = replay.attacker_formation();
  battle.defender_formation = replay.defender_formation();
  battle.attacker_power = replay.attacker_power();
  battle.defender_power = replay.defender_power();
  return battle;
}

// The stored battle of a reply's `replay` record, as the battle hand-over reads it (the
// replay's own `force_first` kept when it carries one).
StoredBattle storedBattleOf(const pro_battle_record::BattleReplay& replay);

}  // namespace app
