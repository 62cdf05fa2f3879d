/*
 * Fills decomposer slots automatically and turns filled slots into request entries. autoAdd ranks
 * the owned candidates of one tab by quality and id, then hands the bare ids to fill, which writes
 * them into the caller's slots. decomposeDatas later reads those slots back, looking pets up again
 * by unique id. Slot order is kept throughout, and neither function changes the model.
 */
#include "app/records/Bag/DecomposeRules.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"

#include <algorithm>

namespace app {

namespace {
using IT = Define::Item_Type;

bool holds(const DecomposeSlots& slots, int kind, std::int64_t id) {
  return std::any_of(slots.begin(), slots.end(), [&](const DecomposeSlot& s) { return s.kind == kind && s.id == id; });
}

// Takes candidates from the front, so their order is the priority. With 7 already in the first
// slot and candidates 3, 7, 9, the second slot gets 3, the third gets 9 and the rest stay empty.
int fill(DecomposeSlots& slots, int kind, const std::vector<std::int64_t>& candidates) {
  int added = 0;
  for (auto& slot : slots) {
    if (!slot.empty()) continue;
    for (std::int64_t id : candidates) {
      // Checks against the slots as they are now, including those filled in earlier rounds, so one
      // id is not added twice.
      if (holds(slots, kind, id)) continue;
      slot = {kind, id};
      ++added;
      break;
    }
  }
  return added;
}
}  // namespace

std::vector<pro_item::DecomposeData> decomposeDatas(const DyDataManager& model, const DecomposeSlots& slots) {
  std::vector<pro_item::DecomposeData> out;
  const auto& heroes = model.dyHero().heroes();
  for (const auto& slot : slots) {
    if (slot.empty()) continue;
    pro_item::DecomposeData d;
    d.set_item_type(slot.kind);
    d.set_unique_id(slot.id);
    if (slot.kind == static_cast<int>(IT::PET)) {
      auto it = heroes.find(slot.id);
      // A pet that is no longer owned is still sent, with its unique id and a static id of 0.
      d.set_item_id(static_cast<std::int32_t>(it == heroes.end() ? 0 : it->second.id));
    } else {
      d.set_item_id(static_cast<std::int32_t>(slot.id));
    }
    out.push_back(d);
  }
  return out;
}

int autoAdd(const DyDataManager& model, int tab, DecomposeSlots& slots) {
  const auto& config = model.config();
  std::vector<std::pair<std::int64_t, std::int64_t>> ranked;  // (quality, id)
  int kind = 0;
  if (tab == 1) {
    kind = static_cast<int>(IT::PET);
    for (const auto& [unique, pet] : model.dyHero().heroes()) {
      const Row row = config.row("st_hero", pet.id);
      const auto quality = row.integer("quality");
      // Placed pets are skipped, and the quality range is narrower than the manual picker's 2 to
      // 5, so pets of quality 4 and 5 have to be chosen by hand.
      if (pet.position == 0 && (quality == 2 || quality == 3) && row.integer("type") != kFoodPetHeroType)
        ranked.emplace_back(quality, unique);
    }
  } else if (tab == 2) {
    kind = static_cast<int>(IT::EQUIP_UP);
    const auto& stores = model.bagData().state().stores;
    // An absent store leaves ranked empty, so fill adds nothing and 0 is returned.
    if (auto it = stores.find(IT::EQUIP_UP); it != stores.end())
      for (const auto& [id, item] : it->second)
        if (!TeamGrowthCaps(model).isNeedMaterial(id)) ranked.emplace_back(config.row("st_prop", id).integer("quality"), id);
  } else {
    return 0;
  }
  // Pairs compare by their first member, then the second, so the lowest quality is used up first
  // and ids break ties.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::int64_t> ids;
  for (const auto& r : ranked) ids.push_back(r.second);
  return fill(slots, kind, ids);
}

}  // namespace app
