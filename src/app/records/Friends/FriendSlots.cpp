/*
 * Unpacks a protobuf slot message into plain structs and files its equipment, treasures and hero
 * in the record under one shared position.
 */
#include "app/records/Friends/FriendSlots.h"

#include "app/records/Friends/FriendInteractionData.h"

#include "pro_friend.pb.h"

namespace app {

void storeFriendSlot(FriendInteractionData& record, const pro_friend::FriendSlot& slot) {
  const int at = slot.solt_position();
  std::vector<FriendEquipRecord> equips;
  // A slot without equipment or treasures still passes an empty list for its position instead of
  // skipping the call.
  for (const auto& e : slot.equip()) equips.push_back({e.type(), e.equip_level(), e.equip_grade(), e.equip_wakeup_level()});
  std::vector<FriendTreasureRecord> treasures;
  for (const auto& t : slot.treasure())
    treasures.push_back({t.type(), t.treasure_id(), t.treasure_level(), t.treasure_refine_level()});
  record.SetEquips(std::move(equips), at);
  record.SetTreasures(std::move(treasures), at);
  // When the message has no hero set, protobuf returns a default instance, so a hero of default
  // values is stored.
  const auto& h = slot.hero();
  FriendHeroRecord hero;
  hero.hero_unique_id = h.hero_unique_id();
  hero.hero_id = h.hero_id();
  hero.hero_level = h.hero_level();
  hero.breakup_level = h.breakup_level();
  hero.morlball_level = h.morlball_level();
  hero.morlball_wakeup_level = h.morlball_wakeup_level();
  hero.atk = h.atk();
  hero.def = h.def();
  hero.hp = h.hp();
  record.SetHeros(hero, at);
}

}  // namespace app
