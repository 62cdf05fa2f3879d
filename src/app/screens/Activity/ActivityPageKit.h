#pragma once

#include "app/screens/Activity/ActivityReply.h"

#include "engine/scene/Node.h"

#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class UiMap;

// The event that asks the activity window to close and open another screen.
inline constexpr const char* kJumpToOtherPlaces = "Message_OnJumpToOtherPlaces";

// Shows or hides the node of that name of a page, when the page has it.
void showNamed(UiMap& map, const char* name, bool on);
// The node of that name anywhere below `node`; null when `node` is.
engine::Node* namedBelow(engine::Node* node, std::string_view name);

// Adds a popup of a page over the whole activity window, as a child of the window (the popup
// base above `from`), so that it covers the screen and goes when the window goes. Without a
// window above, the popup goes to the running scene.
void addOverWindow(engine::Node& from, const engine::NodePtr& popup, int z = 10);
// Opens the recharge panel on its tiers page over the whole screen for a page: it closes with its
// own button or goes when the page goes (another tab, the window closed). A page already gone
// opens nothing.
void openRechargeOverPage(const engine::NodePtr& pageRoot);

// Shows a refused reply's code through the result-code display; true when it was refused.
bool reportRefusal(const ActivityReply& msg);

// A whole-number field of a description record (quoted numbers count); 0 when absent.
long long wholeField(const nlohmann::json& record, std::string_view field);
// The activity's days as "first--last" in `format` (device time zone): first = startTime, last =
// startTime + (duration - 1) days when duration > 0, else startTime.
std::string activityDateRange(const nlohmann::json& record, const char* format = "%Y.%m.%d");
// Fills `cells` item cells below `under`, named `prefix` with the numbers `first`, first + 1, ...,
// with the rewards of a description list ({rewardType, rewardID, number}) in order, tap-for-
// details on; unused cells hide.
void showRewardCells(engine::Node* under, const nlohmann::json& rewards, const std::string& prefix, int cells, int first = 1);
// Sends a typed gift code (CPackCodeReward); an empty one only toasts that a code is needed.
void sendPackCode(const std::string& code);
// Queues a reward toast for each of the first `most` rewards of a description list, in order.
void toastRewards(const nlohmann::json& rewards, std::size_t most = 5);

}  // namespace app
