/*
 * Converts between the item, reward and index numberings and answers small questions about ids and
 * keys. The conversions are not exact inverses, because several kinds fold into one.
 */
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app::Define {

// 14 and 15 are not currencies, hence the gap before 16.
bool isSpecialItemId(int id) { return (id >= 1 && id <= 13) || id == 16; }

Item_Type get_Index_to_Item_Type(std::optional<int> index) {
  // Checking the range before the cast keeps the result a named member; 11 becomes ITEM, not
  // ITEM_TREASURE.
  if (!index || *index < 1 || *index > 8) return Item_Type::ITEM;
  return static_cast<Item_Type>(*index);
}

// Index 8 becomes EQUIP_UP above, but comes back from here as 1.
int get_Item_Type_to_Index(int itemType) {
  if (itemType == static_cast<int>(Item_Type::EQUIP_UP)) return 1;
  return itemType;
}

std::optional<Item_Type> get_Item_Type_by_rewardtype(Reward_Type type) {
  switch (type) {
    case Reward_Type::RW_CHIP: return Item_Type::CHIP;
    case Reward_Type::RW_EQUIP: return Item_Type::EQUIP;
    case Reward_Type::RW_PROP: return Item_Type::ITEM;
    case Reward_Type::RW_TREASURE: return Item_Type::TREASURE;
    // Heroes, pet balls and masters have no item kind here.
    default: return std::nullopt;
  }
}

std::optional<Reward_Type> get_Reward_Type_by_Item_Type(Item_Type type) {
  switch (type) {
    case Item_Type::ITEM:
    case Item_Type::EQUIP_UP: return Reward_Type::RW_PROP;
    case Item_Type::CHIP:
    case Item_Type::PET_CHIP: return Reward_Type::RW_CHIP;
    case Item_Type::EQUIP: return Reward_Type::RW_EQUIP;
    case Item_Type::TREASURE: return Reward_Type::RW_TREASURE;
    case Item_Type::PET_BALL: return Reward_Type::RW_PET_BALL;
    case Item_Type::PET: return Reward_Type::RW_HERO;
    default: return std::nullopt;
  }
}

// A missing or unusable constant gives 0.
int Max_Hero_Advance(const ConfigData& config) { return constInteger(config, "hero_max_advance").value_or(0); }

std::string NEWPLAYER_TOLLGATE_KEY(int n) { return "xinshou_" + std::to_string(n); }

}  // namespace app::Define
