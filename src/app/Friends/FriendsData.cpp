/*
 * Searches and flags the friend records held in plain vectors. Lookups by id go through one linear
 * search that yields a pointer into the list, and the flag setters write through that pointer.
 * With duplicate ids the first record wins.
 */
#include "app/Friends/FriendsData.h"

#include <algorithm>

namespace app {

// The pointer aims into the vector's storage, so appending to that list can invalidate it.
const FriendInfo* FriendsData::findIn(const std::vector<FriendInfo>& list, std::int64_t playerId) {
  auto it = std::find_if(list.begin(), list.end(), [playerId](const FriendInfo& f) { return f.player_id == playerId; });
  return it == list.end() ? nullptr : &*it;
}

// The cast is sound because friends_ is a non-const member reached from a non-const method.
FriendInfo* FriendsData::friendById(std::int64_t playerId) { return const_cast<FriendInfo*>(findIn(friends_, playerId)); }

bool FriendsData::SetAllRedPoint(std::int64_t playerId, bool isCityRiot, bool canCult, bool canVisit) {
  FriendInfo* f = friendById(playerId);
  if (!f) return false;
  f->is_city_riot = isCityRiot;
  f->friend_can_cult = canCult;
  f->friend_can_visit = canVisit;
  return true;
}

void FriendsData::SetVisit(std::int64_t playerId, bool canVisit) {
  if (FriendInfo* f = friendById(playerId)) f->friend_can_visit = canVisit;
}

void FriendsData::SetVisitAll(bool canVisit) {
  for (FriendInfo& f : friends_) f.friend_can_visit = canVisit;
}

// A city riot alone does not count here; GetCityRiot reports it.
bool FriendsData::HaveRedPoint() const {
  return std::any_of(friends_.begin(), friends_.end(), [](const FriendInfo& f) { return f.friend_can_cult || f.friend_can_visit; });
}

bool FriendsData::GetCityRiot() const {
  return std::any_of(friends_.begin(), friends_.end(), [](const FriendInfo& f) { return f.is_city_riot; });
}

bool FriendsData::GetCityRiot(std::int64_t playerId) const {
  const FriendInfo* f = findIn(friends_, playerId);
  return f && f->is_city_riot;
}

int FriendsData::indexOf(std::int64_t playerId) const {
  for (std::size_t i = 0; i < friends_.size(); ++i)
    if (friends_[i].player_id == playerId) return static_cast<int>(i) + 1;
  return 0;
}

// Inverse of indexOf. With three friends, 3 gives friends_[2], while 0 and 4 give nullptr, so
// indexOf's "not in the list" can be passed straight in.
const FriendInfo* FriendsData::GetFriendToIndex(int index) const {
  if (index < 1 || index > static_cast<int>(friends_.size())) return nullptr;
  return &friends_[static_cast<std::size_t>(index) - 1];
}

}  // namespace app
