#include "app/Friends/FriendsData.h"

#include <algorithm>

namespace app {

const FriendInfo* FriendsData::findIn(const std::vector<FriendInfo>& list, std::int64_t playerId) {
  auto it = std::find_if(list.begin(), list.end(), [playerId](const FriendInfo& f) { return f.player_id == playerId; });
  return it == list.end() ? nullptr : &*it;
}

FriendInfo* FriendsData::friendById(std::int64_t playerId) { return const_cast<FriendInfo*>(findIn(friends_, playerId)); }

bool FriendsData::SetAllRedPoint(std::int64_t playerId, bool isCityRiot, bool canCult, bool canVisit) {
  FriendInfo* f = friendById(playerId);
  if (!f) return false;
  f->is_city_riot = isCityRiot;
  f->friend_can_cult = canCult;
  f->friend_can_visit = canVisit;
  return true;
}

}  // namespace app
