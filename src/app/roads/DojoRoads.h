#pragma once

#include <string_view>

namespace app {

namespace dojo_road {
// The home screen's dojo entry: from player level 12 the dojo opens, below it a toast says so.
inline constexpr std::string_view GotoDojoScene = "HomeScene.gotoDojoScene";
}  // namespace dojo_road

}  // namespace app
