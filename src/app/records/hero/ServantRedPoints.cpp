/*
 * Decides from the bag, the tables and the held servants whether the servant list has something to
 * mark. checkHeroRedPoint first asks checkOneHeroRedPoint about the servants held, then scans
 * st_hero for one that is not held but could be summoned, and stops at the first hit. Both paths
 * find the chip through servantChip and count it through chipsHeld. No result is kept, so each
 * call walks the data again.
 */
#include "app/records/hero/ServantRedPoints.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/ServantIndex.h"

namespace app::ServantRedPoints {

namespace {
constexpr int kMaxStar = 5;
constexpr std::int64_t kLastServantId = 6200;
}  // namespace

std::int64_t chipsHeld(const DyDataManager& model, std::int64_t chipId) {
  return model.bagData().itemNum(chipId, Define::Item_Type::PET_CHIP);
}

ChipNeed servantChip(const DyDataManager& model, std::int64_t staticId) {
  const Row chip = ChipData(model).hasTarget(staticId, Define::Chip_Type::HERO);
  if (!chip) return {};
  return {chip.integer("config_id"), chip.integer("use_number")};
}

bool canStarUp(const DyDataManager& model, const HeroData& servant) {
  if (servant.star >= kMaxStar) return false;
  const ChipNeed chip = servantChip(model, servant.id);
  // The cost sits on the row of the star to be reached: a servant at 3 stars needs the piece count
  // of row 4.
  const Row next = model.config().row("st_hero_star", servant.star + 1);
  return chip.chipId != 0 && next && chipsHeld(model, chip.chipId) >= next.integer("piece");
}

bool checkOneHeroRedPoint(const DyDataManager& model, const HeroData& servant) {
  return servant.isEquipFull() || canStarUp(model, servant);
}

bool checkHeroRedPoint(const DyDataManager& model) {
  for (const auto& entry : ServantIndex::sortedServants(model))
    if (const HeroData* servant = ServantIndex::servant(model, entry.id); servant && checkOneHeroRedPoint(model, *servant))
      return true;
  const auto table = model.config().load("st_hero");
  for (std::size_t i = 0; table && i < table->rowCount(); ++i) {
    const std::int64_t id = table->row(i).integer("config_id");
    // The bound is exclusive: id 6199 is still considered, 6200 and above are not.
    if (id >= kLastServantId || ServantIndex::servant(model, id) != nullptr) continue;
    const ChipNeed chip = servantChip(model, id);
    // Without the need > 0 test, a chip row with a need of 0 would be met by holding no chips.
    if (chip.chipId != 0 && chip.need > 0 && chipsHeld(model, chip.chipId) >= chip.need) return true;
  }
  return false;
}

}  // namespace app::ServantRedPoints
