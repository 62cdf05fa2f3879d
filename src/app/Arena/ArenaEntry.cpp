#include "app/Arena/ArenaEntry.h"

#include "common.pb.h"
#include "pro_battle_record.pb.h"

namespace app {

ArenaEntry ArenaEntry::fromCard(const pro_common::PlayerCard& card, int rank) {
  ArenaEntry entry;
  entry.player_id = card.player_id();
  entry.hero_id = card.hero_id();
  entry.rank = rank;
  entry.name = card.name();
  entry.level = card.level();
  entry.power = card.power();
  entry.title_id = card.title_id();
  entry.head_icon_id = card.head_icon_id();
  return entry;
}

StoredBattle storedBattleOf(const pro_battle_record::BattleReplay& replay) {
  StoredBattle battle;
  battle.seed = replay.seed();
  battle.result_star = replay.result_star();
  battle.attacker_formation = replay.attacker_formation();
  battle.defender_formation = replay.defender_formation();
  battle.attacker_power = replay.attacker_power();
  battle.defender_power = replay.defender_power();
  if (replay.has_info()) {
    const auto& info = replay.info();
    battle.info = StoredBattle::Info{info.attacker_name(), info.defender_name(), info.attacker_hero_configid(),
                                     info.defender_hero_configid(),
                                     info.has_force_first() ? std::optional<int>(info.force_first()) : std::nullopt};
  }
  return battle;
}

}  // namespace app
