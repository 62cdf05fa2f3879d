#pragma once

#include <cstdint>

namespace app {

class FriendInteractionData;
class FriendsData;

namespace friendvisit {

// The arrows of a friend's home walk the friend list (positions from 1) and wrap at both ends;
// `index` 0 stands for a friend who is not in the list.
int previousIndex(int index, int count);
int nextIndex(int index, int count);
// The arrows show only when there is another friend to move to.
inline bool showArrows(int count) { return count > 1; }

// A successful visit: today's count and list grow, the friend can no longer be visited (nor
// anyone once today's visits reach `maxVisits`) and the friend's worship value grows by
// `addPrestige`.
void applyVisit(FriendInteractionData& record, FriendsData& friends, int addPrestige, int maxVisits);

}  // namespace friendvisit
}  // namespace app
