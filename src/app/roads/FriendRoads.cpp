/*
 * Turns a look at a friend into a custom event carrying the record.
 */
#include "app/roads/FriendRoads.h"

#include "engine/event/EventDispatcher.h"

namespace app {

void lookAtFriend(const FriendInfo& info) { engine::eventDispatcher().dispatchCustom(friend_road::LookFriendEvent, info); }

}  // namespace app
