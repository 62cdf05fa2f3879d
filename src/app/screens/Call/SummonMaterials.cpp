/*
 * Fills the four material lines of a summon card from the player's holdings, and opens the store
 * dialog for one item. The two functions do not call each other; a caller can join them through
 * the icon callback.
 */
#include "app/screens/Call/SummonMaterials.h"

#include "app/base/IconPath.h"
#include "app/records/Call/DyCall.h"
#include "app/roads/Roads.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/Widget.h"

#include <utility>

namespace app {

namespace {
const engine::Color3B kShort{255, 0, 0};
const engine::Color3B kEnough{185, 207, 213};
constexpr int kChurchStore = 4;
}  // namespace

void showSummonMaterials(UiMap& card, const std::array<std::int64_t, 4>& need,
                         const std::function<void(std::size_t k, bool isShort)>& onIcon) {
  for (std::size_t k = 0; k < need.size(); ++k) {
    // Node names count from 1 while the arrays count from 0: k = 0 fills "Text_have01" with the
    // item propid[0].
    const std::string suffix = "0" + std::to_string(k + 1);
    const std::int64_t item = DyCall::propid[k];
    const std::int64_t held = heldItem(item);
    // Holding exactly the need is enough: 5 of 5 is not short, 4 of 5 is.
    const bool isShort = held < need[k];
    cell::setText(card, "Text_have" + suffix, std::to_string(held));
    cell::setTextColor(card, "Text_have" + suffix, isShort ? kShort : kEnough);
    cell::setText(card, "Text_cost" + suffix, std::to_string(need[k]));
    cell::setImage(card, "Image_material_icon" + suffix, IconPath::itemIcon(static_cast<int>(item)));
    auto* icon = card.find("Image_material_icon" + suffix);
    if (!icon) continue;
    // The callback is copied into the handler, as the caller's reference may be gone by the tap.
    // isShort is the state when the card was filled; it follows a changed count only after another
    // fill.
    if (onIcon) onRelease(icon, true, [onIcon, k, isShort] { onIcon(k, isShort); });
    else if (auto* widget = dynamic_cast<engine::Widget*>(icon)) widget->setTouchEnabled(false);
  }
}

void openMaterialShop(std::int64_t itemId) {
  // The church store's buy dialog for one item: args std::pair<item id, store type>.
  Roads::shared().take("StoreLayer.buyItem", std::make_pair(itemId, kChurchStore));
}

}  // namespace app
