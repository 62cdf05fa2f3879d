#pragma once

#include <cstdint>
#include <functional>

namespace app {

class FriendInteractionData;
class FriendsData;
class LeaguesData;

// What the social screens (friends, mail, chat) read beyond the kit: the friend lists, the league, the mail
// controller's flag behind the home screen's mail dot and the server clock. The client start
// installs it; tests install their own. Empty hooks read as nothing.
struct SocialServices {
  FriendsData* friends = nullptr;
  FriendInteractionData* visiting = nullptr;  // the player being visited or viewed
  LeaguesData* leagues = nullptr;  // the player's league id, as the chat learns it
  std::function<void(bool)> setMailFlag;
  std::function<std::int64_t()> serverNow;

  static SocialServices& current();
  static void install(SocialServices services);
};

}  // namespace app
