#pragma once

#include "app/records/Friends/FriendInfo.h"

#include "pro_friend.pb.h"

namespace app {

// The record of a player card: who the player is, without vigor flags.
FriendInfo cardRecord(const pro_common::PlayerCard& card);
// The record of one friend-list entry: the player card and, when the entry gives them, the
// vigor flags. The lists, the recommendations and a new friend are all built through it.
FriendInfo friendRecord(const pro_friend::FriendEntry& entry);

}  // namespace app
