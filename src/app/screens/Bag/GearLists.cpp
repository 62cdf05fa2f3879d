/*
 * Works out what the equipment and treasure lists show: which pieces, in what order, where each
 * cell goes, which index to start from, and the texts for them. The functions keep no state; those
 * that need data read the model's records and look up their config rows. The start index functions
 * answer 0 when there is nothing to return to, and gridCell() needs the height that gridHeight()
 * gives.
 */
#include "app/screens/Bag/GearLists.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/kit/UiKit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace app::gear_list {

namespace {
constexpr int kPiecesPerSlot = 4;
constexpr float kCellStepX = 106, kCellStepY = 110, kFirstCell = 60, kMinGridHeight = 417;
constexpr std::int64_t kExpTreasureType = 0;

Row treasureRow(const DyDataManager& model, std::int64_t uid) {
  const TreasureRecord* record = model.treasureData().getItem(uid);
  return record ? model.config().row("st_treasure", record->treasure_id) : Row();
}
}  // namespace

std::vector<EquipItem> equipItems(const TeamFormationData& team) {
  std::vector<EquipItem> out;
  for (const auto& [position, slot] : team.data) {
    if (position < 1 || position > kBattleSlots) continue;
    for (const EquipEntry& piece : slot.equip_info) out.push_back({piece, position});
  }
  return out;
}

// Finds the place a returning player left from, taking four pieces for each pet and counting both
// numbers from 1: pet 2, piece 3 is place 1 x 4 + 3 = 7, index 6. A place outside the list gives
// 0.
std::size_t equipStartIndex(std::size_t count, bool returning, int selePet, int seleEquip) {
  if (!returning) return 0;
  const long place = static_cast<long>(selePet - 1) * kPiecesPerSlot + seleEquip;
  return place >= 1 && static_cast<std::size_t>(place) <= count ? static_cast<std::size_t>(place - 1) : 0;
}

std::vector<std::int64_t> baojuSort(const DyDataManager& model) {
  struct Keyed {
    std::int64_t worn, quality, type, configId, uid;
  };
  std::vector<Keyed> keyed;
  for (const auto& [uid, record] : model.treasureData().state().data) {
    const Row row = model.config().row("st_treasure", record.treasure_id);
    // Worn treasures come first, lower positions ahead: position 1 becomes 99, position 2 becomes
    // 98, and an unworn one 0.
    keyed.push_back({record.position == 0 ? 0 : 100 - record.position, row.integer("quality"), row.integer("type"),
                     row.integer("config_id"), uid});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Swapping a and b in the first two fields sorts them downwards, while type and config id go
    // upwards.
    return std::tie(b.worn, b.quality, a.type, a.configId) < std::tie(a.worn, a.quality, b.type, b.configId);
  });
  std::vector<std::int64_t> out;
  for (const auto& k : keyed) out.push_back(k.uid);
  return out;
}

std::size_t treasureStartIndex(const std::vector<std::int64_t>& ids, bool returning, std::optional<int> data) {
  if (!returning || !data) return 0;
  auto found = std::find(ids.begin(), ids.end(), static_cast<std::int64_t>(*data));
  return found == ids.end() ? 0 : static_cast<std::size_t>(found - ids.begin());
}

// False for no id, for a treasure not held or without a config row, and for type 0.
bool isCanGoTo(const DyDataManager& model, std::optional<std::int64_t> treasureUid) {
  if (!treasureUid) return false;
  const Row row = treasureRow(model, *treasureUid);
  return row && row.integer("type") != kExpTreasureType;
}

float gridHeight(std::size_t count) {
  // Counts the rows below the first. Zero is handled apart because count - 1 would wrap round in
  // an unsigned type. With six columns 25 cells give 4, so 4 x 110 + 120 = 560; the 120 leaves 60
  // above the first centre and 60 below the last.
  const float rows = count == 0 ? 0 : static_cast<float>((count - 1) / kColumns);
  return std::max(kCellStepY * rows + 120, kMinGridHeight);
}

engine::Vec2 gridCell(std::size_t index, float height) {
  // With six columns and height 560, index 7 is column 1 of row 1: x 166, y 390.
  return {kFirstCell + kCellStepX * static_cast<float>(index % kColumns),
          height - kFirstCell - kCellStepY * static_cast<float>(index / kColumns)};
}

std::string equipName(const DyDataManager& model, const EquipEntry& piece) {
  const Row wake = model.config().GetDoubleArray("st_equip_wakeup", piece.equip_type, piece.wakeup_level);
  const Row grade = model.config().GetDoubleArray("st_equip_upgrade", piece.equip_type, piece.grade);
  return wake.text("equip_name") + grade.text("equip_name_suffix");
}

int equipQuality(const DyDataManager& model, const EquipEntry& piece) {
  return model.config().GetDoubleArray("st_equip_upgrade", piece.equip_type, piece.grade).whole("quality");
}

std::string equipAttrLine(const DyDataManager& model, const EquipEntry& piece) {
  const auto preview = TeamGrowthCaps(model).getEquipGradeAttr(piece.grade, piece.equip_type, piece.level);
  return kitText("Attr_Name", std::to_string(preview.attrId)) + ":" + std::to_string(static_cast<long long>(std::floor(preview.value)));
}

std::string wearerName(const DyDataManager& model, int position) {
  const TFData* slot = model.teamFormationData().getSpecifiedPet(position);
  if (!slot || slot->hero_unique_id == 0) return {};
  const std::int64_t staticId = model.teamFormationData().petStaticId(*slot);
  // The main user is shown under the player's own name, not the one in st_hero.
  if (StrengthenRules(model.config(), 0).isMainUser(staticId)) return model.roleData().player_info().name;
  return model.config().row("st_hero", staticId).text("name");
}

std::int64_t treasureCapacity(const DyDataManager& model) {
  return model.roleData().getCurVipCfgfunction(Define::VIP_OpenFunctionType::TreasureBag).integer("function_value");
}

}  // namespace app::gear_list
