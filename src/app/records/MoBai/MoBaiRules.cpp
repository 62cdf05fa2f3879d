/*
 * Judges which bonds of a viewed pet are active and prepares its gear for display. IsActivate
 * reads the bond's type and checks the formation, one equipment place, the treasures or the pet
 * itself. Equipment places are positions in a list sorted by type, so sortByType has to run on the
 * record before its lists are used for a ViewedPet.
 */
#include "app/records/MoBai/MoBaiRules.h"

#include <algorithm>

namespace app {

namespace {
const FriendEquipRecord* equipAt(const ViewedPet& v, std::int64_t place) {
  // Places count from 1; a missing list or a place beyond its end gives null, which leaves the
  // bond inactive.
  if (!v.equips || place < 1 || place > static_cast<std::int64_t>(v.equips->size())) return nullptr;
  return &(*v.equips)[static_cast<std::size_t>(place - 1)];
}
template <class Test>
bool anyTreasure(const ViewedPet& v, Test test) {
  if (!v.treasures) return false;
  // Only the first two treasures of the list can satisfy a bond.
  for (std::size_t i = 0; i < v.treasures->size() && i < 2; ++i)
    if (test((*v.treasures)[i])) return true;
  return false;
}
}  // namespace

bool IsActivate(const Row& bond, const ViewedPet& v) {
  const std::int64_t c1 = bond.integer("condition1"), c2 = bond.integer("condition2");
  switch (bond.integer("type")) {
    case 1:
      for (const char* key : {"condition1", "condition2", "condition3", "condition4"}) {
        const std::int64_t id = bond.integer(key);
        // A condition of 0 is an unused slot and is skipped; each other id must be in the
        // formation.
        if (id != 0 && v.formation.count(static_cast<int>(id)) == 0) return false;
      }
      return true;
    // For types 2 to 4, condition1 is the equipment place and condition2 the least value required
    // there.
    case 2: { const auto* e = equipAt(v, c1); return e && e->equip_level >= c2; }
    case 3: { const auto* e = equipAt(v, c1); return e && e->equip_grade >= c2; }
    case 4: { const auto* e = equipAt(v, c1); return e && e->equip_wakeup_level >= c2; }
    case 5: return anyTreasure(v, [c1](const FriendTreasureRecord& t) { return t.treasure_id == c1; });
    case 6: return anyTreasure(v, [c2](const FriendTreasureRecord& t) { return t.treasure_level >= c2; });
    case 7: return anyTreasure(v, [c2](const FriendTreasureRecord& t) { return t.treasure_refine_level >= c2; });
    // The pet's own bonds keep their threshold in condition1, not condition2.
    case 8: return v.pet && v.pet->morlball_level >= c1;
    case 9: return v.pet && v.pet->morlball_wakeup_level >= c1;
    default: return false;
  }
}

WakeMarks wakeupMarks(int level) {
  if (level >= 1 && level <= 5) return {level, "UI/gonggong/xingxing.png"};
  // Each picture starts again at one mark: level 7 shows 2 moons, level 11 one sun.
  if (level >= 6 && level <= 10) return {level - 5, "UI/gonggong/yueliang.png"};
  if (level >= 11 && level <= 15) return {level - 10, "UI/gonggong/taiyang.png"};
  return {};
}

void sortByType(FriendInteractionData& record) {
  for (int slot : record.heroSlots()) {
    // A slot may have no equipment or treasure list, so each pointer is tested separately. Pieces
    // of equal type keep their order, which keeps place numbers repeatable.
    if (auto* equips = record.GetEquip(slot))
      std::stable_sort(equips->begin(), equips->end(), [](const auto& a, const auto& b) { return a.type < b.type; });
    if (auto* treasures = record.GetTreasure(slot))
      std::stable_sort(treasures->begin(), treasures->end(), [](const auto& a, const auto& b) { return a.type < b.type; });
  }
}

}  // namespace app
