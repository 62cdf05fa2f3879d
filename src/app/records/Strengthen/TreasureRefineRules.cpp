/*
 * Works out what the next refine level costs and whether it can be paid. nextStep gathers the
 * price and the held amounts into a Step, and check judges that Step against the player's gold
 * without reading the model again. attrAt and bondRows stand apart from this and only read tables.
 */
#include "app/records/Strengthen/TreasureRefineRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TreasureData.h"

#include <cmath>
#include <string>

namespace app {

namespace {
constexpr int kTreasureBond = 5;
constexpr std::int64_t kLowestPetBondOwner = 6000;
}  // namespace

TreasureRefineRules::Step TreasureRefineRules::nextStep(const TreasureRecord& treasure, std::int64_t uniqueId) const {
  Step step;
  // The table is keyed by the level reached: refine level 4 reads row 5, and level 20 has no next
  // step.
  const int next = treasure.refine_level + 1;
  if (next > kCap) {
    step.atCap = true;
    return step;
  }
  const Row row = model_.config().row("st_treasure_refine", next);
  step.gold = row.integer("need_money");
  step.prop = {row.integer("material_id_1"), row.integer("material_num_1"), 0};
  // The held count needs the prop's id, so it is filled in after the row has been read.
  step.prop.held = model_.bagData().itemNum(step.prop.id, Define::Item_Type::ITEM);
  step.copies = {treasure.treasure_id, row.integer("self_material_num"), model_.treasureData().getTreasureNumber(treasure.treasure_id, uniqueId)};
  return step;
}

double TreasureRefineRules::attrAt(const TreasureRecord& treasure, int index, int refineLevel) const {
  const Row row = model_.config().row("st_treasure", treasure.treasure_id);
  const std::string i = std::to_string(index);
  // Level 1 gives the base value alone. A base of 50 with growth 12.5 gives 87 at level 4, from
  // 87.5.
  return std::floor(row.num("refine_attr_value_" + i) + row.num("refine_attr_up_" + i) * (refineLevel - 1));
}

TreasureRefineRules::Verdict TreasureRefineRules::check(const Step& step, std::int64_t gold) {
  // A Step at the cap carries a price of 0, so this test must come first or it would be reported
  // as NothingToPay.
  if (step.atCap) return Verdict::AtCap;
  if (step.gold == 0) return Verdict::NothingToPay;
  if (step.gold > gold) return Verdict::GoldShort;
  if (!step.materialsMet()) return Verdict::MaterialShort;
  return Verdict::Allowed;
}

std::vector<Row> TreasureRefineRules::bondRows(const ConfigData& config, std::int64_t treasureId) {
  std::vector<Row> rows;
  for (const Row& row : config.list("st_hero_combinationArrayToType", kTreasureBond))
    if (row.integer("condition1") == treasureId && row.integer("group_id") > kLowestPetBondOwner) rows.push_back(row);
  return rows;
}

}  // namespace app
