#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// Roads between the servant-and-master screens and the features they open or are opened by.
namespace servant_road {
// The summoning screens' card of one summoned servant or master (args EarnCard); the card
// fires the tutorial's update when it closes.
inline constexpr std::string_view EarnCardOnly = "EarnCardLayer.cardOnly";
}  // namespace servant_road

// What a compose summoned: a servant (RW_HERO) or a master (RW_MASTER) and its id.
struct EarnCard {
  std::int64_t item_id = 0;
  int reward_type = 0;
};

}  // namespace app
