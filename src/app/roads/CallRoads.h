#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::call_road {

// The reward popup of the machines for another feature's result (the worship's): args
// ResultPopup; answers the popup (engine::NodePtr) for the caller to add where it belongs.
inline constexpr std::string_view ResultPopupRoad = "GetResultLayer";

// The reveal of the rewards the summon record (DyCall) holds, one card after another, as a maze
// chest opens them; no args. Answers the reveal (engine::NodePtr) for the caller to add; the
// reveal's confirm fires QelEvent::GetItem as it closes.
inline constexpr std::string_view MazeChestReveal = "EarnLayer.mazeChest";

struct ResultPopup {
  std::vector<RewardInfo> rewards;
  std::int64_t propId = 0;   // the item the again button costs
  std::int64_t haveNum = 0;
  std::int64_t needNum = 0;
  std::string hint;          // the toast when `haveNum` falls short
  std::optional<int> tag;    // carried by "Message_OnceMore"
  bool showAgain = true;     // false: a single confirm button instead of again and confirm
  bool showTip = false;
  std::string againName;     // the again button's caption; empty keeps the layout's
};

}  // namespace app::call_road
