#pragma once

#include "app/base/TextFormat.h"

#include <functional>
#include <string>
#include <string_view>

namespace app {

class UiMap;

// Small writes to a layout's named nodes that the social screens (friends, mail, chat, leagues)
// share; a name the layout lacks is skipped.
namespace social {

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
