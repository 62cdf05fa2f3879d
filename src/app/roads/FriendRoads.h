#pragma once

#include "app/records/Friends/FriendInfo.h"

#include <string_view>

namespace app {

// The ways into the friends feature from other screens, and its way into a friend's home.
namespace friend_road {
// The friends window on a tab: args std::pair<int, int> (tab, vigor mode).
inline constexpr std::string_view FriendLayer = "FriendLayer";
// The side panel listing the friends over a friend's home; no args.
inline constexpr std::string_view FriendListPanel = "MoBaiFriendListLayer";
// The lineup view of the player the visited-player data holds, without worship (the arena's
// look at a rival); no args. Closing it clears that data.
inline constexpr std::string_view LineupView = "MoBaiLayer.view";
// The card of another player (name, level, lineup, the friend request), as the rank boards open
// it from a row: args std::int64_t player id; answers the card (engine::NodePtr) for the caller
// to place.
inline constexpr std::string_view PlayerCard = "LookFriendLayer";
// The private-letter popup: args std::pair<std::int64_t, std::string> (player id, prefilled text).
inline constexpr std::string_view PrivateLetter = "PrivateLetter";
// The private-letter popup as a plain editor (the league notice's): args
// std::function<void(const std::string&)>, which gets the text typed when it is not blank;
// answers the editor (engine::NodePtr) for the caller to place.
inline constexpr std::string_view TextEditor = "PrivateLetter.editor";
// The custom event that starts a look at a friend's home; its payload is the FriendInfo.
inline constexpr std::string_view LookFriendEvent = "Message_LookFriend";
}  // namespace friend_road

// Starts a look at the friend's home, as the friends windows do from a friend's card. Only the
// home screen listens: a look asked for while another screen runs has no effect.
void lookAtFriend(const FriendInfo& info);

}  // namespace app
