/*
 * Packs the chosen pets or chip stacks into one sale message and sends it; the two functions share
 * no state.
 */
#include "app/screens/Bag/PetSaleRequests.h"

#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"

#include "pro_hero.pb.h"
#include "pro_item.pb.h"

namespace app::pet_sale {

void sellPets(const std::vector<std::int64_t>& uniqueIds) {
  if (uniqueIds.empty()) return;
  pro_hero::CSaleHero msg;
  for (std::int64_t id : uniqueIds) msg.add_ids(id);
  kitSend(game_cmd::CSaleHero, msg, true);
}

void sellChipStacks(const std::vector<ItemData>& stacks) {
  if (stacks.empty()) return;
  pro_item::CBatchSaleItems msg;
  for (const ItemData& chip : stacks) {
    auto* item = msg.add_item();
    // The type is always PET_CHIP, whatever type the stack itself carries, so callers must pass
    // chip stacks only.
    item->set_item_type(static_cast<int>(Define::Item_Type::PET_CHIP));
    item->set_item_id(static_cast<std::int32_t>(chip.item_id));
    item->set_number(chip.number);
  }
  kitSend(game_cmd::CBatchSaleItems, msg, true);
}

}  // namespace app::pet_sale
