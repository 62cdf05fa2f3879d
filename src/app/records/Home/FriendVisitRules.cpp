#include "app/records/Home/FriendVisitRules.h"

#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"

namespace app::friendvisit {

int previousIndex(int index, int count) {
  if (count <= 0) return 0;
  return index - 1 < 1 ? count : index - 1;
}

int nextIndex(int index, int count) {
  if (count <= 0) return 0;
  return index + 1 > count ? 1 : index + 1;
}

void applyVisit(FriendInteractionData& record, FriendsData& friends, int addPrestige, int maxVisits) {
  const std::int64_t id = record.GetFriendId();
  record.AddVisitCount(1);
  record.SetVisitIdS(id);
  // The friend's card is the friend list's entry (where listed): one flag for both.
  record.SetCanVisit(false);
  friends.SetVisit(id, false);
  if (record.GetVisitCount() >= maxVisits) friends.SetVisitAll(false);
  record.AddPrestige(addPrestige);
}

}  // namespace app::friendvisit
