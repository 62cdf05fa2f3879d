/*
 * Prices enhancement from st_equip_enhance, where a row holds the gold for reaching its level, and
 * check() tests both caps before it compares the player's gold with that price.
 */
#include "app/records/Strengthen/EquipEnhanceRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>

namespace app {

int EquipEnhanceRules::playerCap() const { return 2 * static_cast<int>(model_.roleData().player_info().level); }

std::int64_t EquipEnhanceRules::singleCost(int level) const {
  return model_.config().row("st_equip_enhance", std::min(level + 1, kAbsoluteCap)).integer("need_money");
}

// From level 197 this adds rows 198, 199 and 200 and stops; from 200 it adds nothing and gives 0.
std::int64_t EquipEnhanceRules::fiveCost(int level) const {
  std::int64_t sum = 0;
  for (int next = level + 1; next <= std::min(level + 5, kAbsoluteCap); ++next)
    sum += model_.config().row("st_equip_enhance", next).integer("need_money");
  return sum;
}

EquipEnhanceRules::Verdict EquipEnhanceRules::check(int times, int level) const {
  if (level >= playerCap() || level >= kAbsoluteCap) return Verdict::AtCap;
  // A count other than 5 is priced as one step.
  const std::int64_t cost = times == 5 ? fiveCost(level) : singleCost(level);
  if (model_.roleData().player_info().gold < cost) return Verdict::GoldShort;
  return Verdict::Allowed;
}

}  // namespace app
