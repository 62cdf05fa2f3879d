/*
 * Derives a master level from the weakest piece of the selected slot and adds up the bonuses of
 * the levels reached. rawValues() collects the stored numbers; values() shifts them for display,
 * while summary() takes the minimum of the unshifted ones, so for rank-up the two scales differ by
 * one. A master level is then passed to bonus(), and bonusText() prints the result.
 */
#include "app/records/Strengthen/MasterRules.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace app {

namespace {
constexpr int kEnhanceCap = 200;
constexpr int kFlatAttrLast = 3;  // ids 1-3 are flat values, the rest per-mille rates
// Indexed by kind, so the order matters. Kind 1 uses kEnhanceCap and does not read its entry.
const char* const kCapKeys[6] = {"", "", "m3_max", "m4_max", "m6_max", "m7_max"};
}  // namespace

std::optional<std::vector<int>> MasterRules::rawValues(int kind) const {
  const TFData* slot = model_.teamFormationData().getCurSelePet();
  if (!slot) return std::nullopt;
  std::vector<int> values;
  if (kind >= 1 && kind <= 3) {
    if (slot->equip_info.size() < 4) return std::nullopt;
    // The outer loop runs over the types, so the values come out in the order 1 to 4 however
    // equip_info is arranged.
    for (int type = 1; type <= 4; ++type)
      for (const EquipEntry& e : slot->equip_info)
        if (e.equip_type == type) values.push_back(kind == 1 ? e.level : kind == 2 ? e.grade : e.wakeup_level);
    // Four entries are not enough by themselves: if one has a type outside 1 to 4, three values
    // are collected and the slot counts as incomplete.
    if (values.size() != 4) return std::nullopt;
    return values;
  }
  if (kind == 4 || kind == 5) {
    const TreasureData& treasures = model_.treasureData();
    const TreasureRecord* atk = slot->atk_treasure_unique_id ? treasures.getItem(slot->atk_treasure_unique_id) : nullptr;
    const TreasureRecord* def = slot->def_treasure_unique_id ? treasures.getItem(slot->def_treasure_unique_id) : nullptr;
    if (!atk || !def) return std::nullopt;
    for (const TreasureRecord* t : {atk, def}) values.push_back(kind == 4 ? t->level : t->refine_level);
    return values;
  }
  return std::nullopt;
}

std::vector<int> MasterRules::values(int kind) const {
  auto raw = rawValues(kind);
  if (!raw) return {};
  if (kind == 2)
    for (int& v : *raw) v -= 1;  // a rank counts from grade 1
  return *raw;
}

MasterRules::Summary MasterRules::summary(int kind) const {
  Summary s;
  const auto raw = rawValues(kind);
  s.lowest = raw && !raw->empty() ? *std::min_element(raw->begin(), raw->end()) : 0;
  const int L = s.lowest;
  switch (kind) {
    // Integer division rounds down: a lowest level of 37 gives master level 3 and a requirement of
    // 40.
    case 1: s.level = L / 10, s.requirement = (s.level + 1) * 10; break;
    // A lowest grade of 5 gives master level 4 and a requirement of 5, on the scale where values()
    // shows that piece as 4. The max keeps a slot without pieces, with its lowest of 0, from going
    // to -1.
    case 2: s.level = std::max(0, L - 1), s.requirement = s.level + 1; break;
    case 3: s.level = L, s.requirement = s.level + 1; break;
    case 4: s.level = L / 5, s.requirement = (s.level + 1) * 5; break;
    case 5: s.level = L / 2, s.requirement = (s.level + 1) * 2; break;
    // Leaves before kCapKeys is indexed with a kind it has no entry for.
    default: return s;
  }
  s.cap = kind == 1 ? kEnhanceCap : constInteger(model_.config(), kCapKeys[kind]).value_or(0);
  // Without the pieces there is no cap to have reached.
  s.atCap = raw.has_value() && s.cap > 0 && L >= s.cap;
  return s;
}

MasterRules::Bonus MasterRules::bonus(int level, int kind, int row) const {
  Bonus b;
  if (level <= 0) return b;
  const ConfigData& config = model_.config();
  const std::string n = std::to_string(row);
  // The value accumulates over the levels, but the attribute id below comes from the row of
  // `level` alone.
  for (int m = 1; m <= level; ++m) b.value += config.GetDoubleArray("st_enhance_master", m, kind).num("attr_value_" + n);
  b.rate = config.GetDoubleArray("st_enhance_master", level, kind).integer("attr_id_" + n) > kFlatAttrLast;
  // Per mille becomes percent: a sum of 35 turns into 3.5.
  if (b.rate) b.value /= 10;
  return b;
}

std::string MasterRules::bonusText(const Bonus& bonus, int kind, int row) {
  char digits[64];
  // Fixed decimals are printed first and trimmed afterwards: "3.500000" becomes "3.5", and
  // "12.000000" passes through "12." to "12".
  std::snprintf(digits, sizeof digits, "%.6f", bonus.value);
  std::string text = digits;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative value rounds to "-0.000000" and would otherwise be shown with its sign.
  if (text == "-0") text = "0";
  const bool bare = kind >= 4 && row == 1;
  if (!bare) text.append("%");
  return text;
}

int MasterRules::gotoType(int kind) {
  switch (kind) {
    case 1: return 18;
    case 2: return 19;
    case 3: return 20;
    case 4: return 10;
    case 5: return 11;
    default: return 0;
  }
}

}  // namespace app
