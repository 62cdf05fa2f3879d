#pragma once

namespace pro_friend {
class FriendSlot;
}

namespace app {

class FriendInteractionData;

// Stores one slot of a lineup detail (SFriendGetDetail) under its position: the pet, the
// equipment and the treasures, as the friend's home and the arena's look take them.
void storeFriendSlot(FriendInteractionData& record, const pro_friend::FriendSlot& slot);

}  // namespace app
