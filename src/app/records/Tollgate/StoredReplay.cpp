/*
 * Converts a replay message into a StoredBattle, taking the shared fields from the header's
 * template and adding the info only when the message has it.
 */
#include "app/records/Tollgate/StoredReplay.h"

#include "pro_battle_record.pb.h"

namespace app {

StoredBattle storedBattleOf(const pro_battle_record::BattleReplay& replay) {
  StoredBattle battle = storedBattleFields(replay);
  if (replay.has_info()) {
    const auto& info = replay.info();
    // An unset force_first becomes nullopt, which keeps it distinct from a value of 0 that was
    // sent.
    battle.info = StoredBattle::Info{info.attacker_name(), info.defender_name(), info.attacker_hero_configid(),
                                     info.defender_hero_configid(),
                                     info.has_force_first() ? std::optional<int>(info.force_first()) : std::nullopt};
  }
  return battle;
}

}  // namespace app
