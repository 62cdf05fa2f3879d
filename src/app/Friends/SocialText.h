#pragma once

#include "app/Friends/FriendInfo.h"
#include "app/TextFormat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class UiMap;

// Helpers of the social screens (friends, mail, chat).
namespace social {

// `text` without leading and trailing blanks (space, tab, line feed, vertical tab, form feed,
// carriage return); inner blanks stay.
std::string trimBlank(std::string_view text);

// "Online", or "Offline" with the number and unit of how long ago, on the server clock `now`.
std::string offlineText(const FriendInfo& info, std::int64_t now);

// Small writes to a layout's named nodes; a name the layout lacks is skipped.
void setShown(UiMap& map, std::string_view name, bool on);
void setLabel(UiMap& map, std::string_view name, const std::string& text);
// Fills the one placeholder of the format text the label holds in the layout.
void fillLabel(UiMap& map, std::string_view name, const TextArg& value);

// The layout's tab nodes "<prefix>1".."<prefix>count": the child tagged 1 is the pressable look,
// shown (and touchable) on the tabs not selected; the child tagged 2 the selected look.
void pressCheckBox(UiMap& map, const std::string& prefix, int count, int selected);
// Makes a release on each tab's pressable look call `onPress` with the tab node's own tag.
void wireTabs(UiMap& map, const std::string& prefix, int count, std::function<void(int tab)> onPress);

}  // namespace social
}  // namespace app
