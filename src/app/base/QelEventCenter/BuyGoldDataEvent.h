#pragma once

#include <string_view>

namespace app::QelEvent {

// The day's gold purchases came from the server (`SBuyGoldData`, which `ActivityCtrl` keeps as
// the hand of midas data); the gold hand takes its count from it.
inline constexpr std::string_view BuyGoldData = "Activity.BuyGoldData";

}  // namespace app::QelEvent
