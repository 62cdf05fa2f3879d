/*
 * Registers the four roads through which other features reach the friend screens without including
 * their classes. The first two put a window into the running scene and return nothing; the last
 * two return a node for the caller to place.
 */
#include "app/screens/Friends/FriendViews.h"

#include "app/roads/FriendRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/Friends/FriendLayer.h"
#include "app/screens/Friends/LookFriendLayer.h"
#include "app/screens/Friends/PrivateLetter.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace app {

namespace {
constexpr int kPopupZ = 4;
}

void registerFriendViews() {
  auto& roads = Roads::shared();
  roads.add(std::string(friend_road::FriendLayer), [](const std::any& args) -> std::any {
    // The argument must hold exactly a pair of ints, tab then vigor mode; anything else opens the
    // window with its defaults.
    const auto* open = std::any_cast<std::pair<int, int>>(&args);
    addToRunningScene(std::make_shared<FriendLayer>(open ? open->first : 1, open ? std::optional(open->second) : std::nullopt), kPopupZ);
    return {};
  });
  roads.add(std::string(friend_road::PrivateLetter), [](const std::any& args) -> std::any {
    const auto* letter = std::any_cast<std::pair<std::int64_t, std::string>>(&args);
    if (letter) addToRunningScene(std::make_shared<PrivateLetter>(letter->first, letter->second), kPopupZ);
    return {};
  });
  roads.add(std::string(friend_road::TextEditor), [](const std::any& args) -> std::any {
    const auto* typed = std::any_cast<std::function<void(const std::string&)>>(&args);
    // The explicit NodePtr matters: std::any matches exact types, so a caller casting to NodePtr
    // would not find a shared pointer to the derived class. Without a callback the node is null.
    return typed ? engine::NodePtr(std::make_shared<PrivateLetter>(std::nullopt, std::string(), *typed)) : engine::NodePtr();
  });
  roads.add(std::string(friend_road::PlayerCard), [](const std::any& args) -> std::any {
    const auto* player = std::any_cast<std::int64_t>(&args);
    return player ? engine::NodePtr(std::make_shared<LookFriendLayer>(*player)) : engine::NodePtr();
  });
}

}  // namespace app
