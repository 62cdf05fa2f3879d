#pragma once

#include "app/screens/kit/UiMap.h"

#include <array>
#include <cstdint>
#include <functional>

namespace app {

// The four material lines of a summon card: the count held (red when short of the need), the
// need and the material's icon. `onIcon(k, short)` answers a release on icon k (0-based); with
// no callback the icons do nothing.
void showSummonMaterials(UiMap& card, const std::array<std::int64_t, 4>& need,
                         const std::function<void(std::size_t k, bool isShort)>& onIcon);
// Where to get a material the player is short of: the church store's buy dialog.
void openMaterialShop(std::int64_t itemId);

}  // namespace app
