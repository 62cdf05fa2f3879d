#pragma once

#include "app/records/DataCenter/BagData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

// The item bag's three lists, read live from the bag: props (ids above the currencies, with an
// icon, not sketches nor the hidden prop 10096) by quality then id, balls with those of battle
// pets first in slot order, and equipment materials ordered as the props.
struct BagLists {
  std::vector<ItemData> props;
  std::vector<ItemData> pet_balls;
  std::vector<ItemData> equip_ups;

  static BagLists build(const DyDataManager& model);
  const std::vector<ItemData>& tab(int bagType) const;
};

// The use and sell buttons of the selected entry: hidden, or at one of three places.
enum class ButtonPlace { Hidden, Left, Centre, Right };
struct ActionButtons {
  ButtonPlace use = ButtonPlace::Hidden;
  ButtonPlace sell = ButtonPlace::Hidden;
  bool operator==(const ActionButtons&) const = default;
};
ActionButtons buttonsOfTab(int bagType);
ActionButtons buttonsOfProp(bool canUse, bool canSell);

// What the use button does with a prop of tab 1.
struct UseVerdict {
  enum Kind { Toast, ChooseOne, UseNow, UseSeveral } kind = Toast;
  std::string toast;
};
UseVerdict useVerdict(const DyDataManager& model, const ItemData& entry);

// Whether using `count` of a stamina or vigor prop stays within the player's cap; other props
// always do. Refused counts come with their toast.
UseVerdict capCheck(const DyDataManager& model, std::int64_t propId, std::int64_t count);

// A count stepped by `delta` and kept within [low, high].
std::int64_t stepCount(std::int64_t count, std::int64_t delta, std::int64_t low, std::int64_t high);

// The unit price of a bag entry on sale: props and materials from st_prop, equipment from
// st_equip, chips from st_chip; 0 for anything else.
std::int64_t unitPrice(const DyDataManager& model, const ItemData& entry);

}  // namespace app
