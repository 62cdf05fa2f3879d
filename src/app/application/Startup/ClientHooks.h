#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class Node;
}

namespace app {

class GameLink;
class SDKCenter;

// Names of the roads the client's hooks take toward features built elsewhere (see Roads).
namespace road {
// The where-to-get popup of an item: args GetWay.
inline constexpr std::string_view GetWayLayer = "GetWayLayer";
// The tutorial pointer over a node: args GuidePointer.
inline constexpr std::string_view GuidePointer = "GuidePointer";
// The player profile popup; no args.
inline constexpr std::string_view PlayerInfoLayer = "PlayerInfoLayer";
// The feature navigation after its open check: args int navigation id.
inline constexpr std::string_view DirectlyGoto = "FastGoHelper.directlyGoto";
// The daily-activity request of a kind: args int active type.
inline constexpr std::string_view DailyActivity = "sendDailyActivityMsg";
// The bag's use of the new-player gift; no args.
inline constexpr std::string_view UseNewDan = "BagScene.useNewDan";
// Both sides of the prepared battle into the device cache the battle scene reads; no args.
inline constexpr std::string_view SaveFightTeams = "saveFightTeams";
// The batch-use popup of an item: args int item id.
inline constexpr std::string_view BatchUse = "BatchUseLayer";
// The goods whose buy dialog the shop opens: args int goods id.
inline constexpr std::string_view PendingGoods = "ShopScene.pendingGoods";
// Flags of other features set by the server's red points: args FeatureFlagChange.
inline constexpr std::string_view FeatureFlags = "FeatureFlags";
// The navigation jump under way; answers NavigationJump.
inline constexpr std::string_view CurrentJump = "NavigationJump";
// The player whose home is shown (> 0 while visiting); answers std::int64_t.
inline constexpr std::string_view VisitedPlayer = "VisitedPlayer";
// Whether the earlier master collection holds a master: args std::int64_t, answers bool.
inline constexpr std::string_view OwnsMaster = "OwnsMaster";
}  // namespace road

struct GetWay {
  std::int64_t itemId = 0;
  int kind = 0;
  std::optional<int> returnId{};  // the growth page a material's stage leads back to
};

struct GuidePointer {
  engine::Node* target = nullptr;
  int guideNo = 0;
  std::function<void()> onTouch;
};

// Fills every hook the controllers, the data model and the UI kit declare, over the current
// game link: with the part of the client that answers it, or with a road taken by name.
void connectClientHooks(GameLink& link, SDKCenter& sdk, std::function<void(std::string_view scene)> enterScene);

}  // namespace app
