#pragma once

#include <string_view>

namespace app {

namespace church_road {
// Into the church from the player's level 25 (the church's opening level); below it a toast.
inline constexpr std::string_view GotoChurchScene = "ChurchScene.enter";
}  // namespace church_road

}  // namespace app
