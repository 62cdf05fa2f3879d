/*
 * Keeps the friend, blocked, request and vigor lists as separate vectors of FriendInfo, searched
 * linearly by player id. The vigor list is rebuilt from the friends on a full reply and then
 * adjusted by gifts and removals. Its entries are copies, so a flag changed on a friend does not
 * reach his vigor entry. Pointers handed out lead into the vectors and must not be kept across a
 * change or re-sort of the list.
 */
#include "app/records/Friends/FriendsData.h"

#include <algorithm>

namespace app {

const FriendInfo* FriendsData::findIn(const std::vector<FriendInfo>& list, std::int64_t playerId) {
  auto it = std::find_if(list.begin(), list.end(), [playerId](const FriendInfo& f) { return f.player_id == playerId; });
  return it == list.end() ? nullptr : &*it;
}

OfflineSpan offlineSpan(std::optional<std::int64_t> lastOffline, std::int64_t now) {
  // A missing value counts as 0 and returns here, so the dereference below always finds one.
  if (lastOffline.value_or(0) <= 0) return {};
  const std::int64_t t = now - *lastOffline;
  // Largest unit first, because the loop returns at the first quotient above 0. A year is 365 days
  // and a month 30: 90000 s gives 1 day and drops the other 3600 s, while 364 days give 12 months.
  const std::pair<OfflineSpan::Unit, std::int64_t> units[] = {
      {OfflineSpan::kYears, 31536000}, {OfflineSpan::kMonths, 2592000}, {OfflineSpan::kDays, 86400},
      {OfflineSpan::kHours, 3600}, {OfflineSpan::kMinutes, 60}};
  for (const auto& [unit, seconds] : units)
    if (t / seconds > 0) return {unit, t / seconds};
  return {OfflineSpan::kMinutes, 1};
}

void FriendsData::removeFrom(std::vector<FriendInfo>& list, std::int64_t playerId) {
  auto it = std::find_if(list.begin(), list.end(), [playerId](const FriendInfo& f) { return f.player_id == playerId; });
  if (it != list.end()) list.erase(it);
}

void FriendsData::SetFriendLists(std::vector<FriendInfo> friends, std::vector<FriendInfo> blocked, int vigorNum) {
  friends_ = std::move(friends);
  blocked_ = std::move(blocked);
  vigor_.clear();
  // Reads the member, not the parameter, which has been moved from by now. The application list
  // stays as it was.
  for (const FriendInfo& f : friends_)
    if (f.get_vigor.value_or(0) > 0) vigor_.push_back(f);
  vigorNum_ = vigorNum;
}

void FriendsData::RemoveFriend(std::int64_t playerId) {
  removeFrom(friends_, playerId);
  removeFrom(vigor_, playerId);
}

bool FriendsData::GiftArrived(std::int64_t playerId) {
  FriendInfo* giver = friendById(playerId);
  if (!giver) return false;
  giver->get_vigor = 1;
  // The copy is taken after the flag is set, so the vigor entry carries it too. An entry already
  // listed is left unchanged.
  if (!IsInVigorList(playerId)) vigor_.push_back(*giver);
  return true;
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

void FriendsData::SetVisit(std::int64_t playerId, bool canVisit) {
  if (FriendInfo* f = friendById(playerId)) f->friend_can_visit = canVisit;
}

void FriendsData::SetCanCult(std::int64_t playerId, bool canCult) {
  if (FriendInfo* f = friendById(playerId)) f->friend_can_cult = canCult;
}

void FriendsData::SetCityRiot(std::int64_t playerId, bool isCityRiot) {
  if (FriendInfo* f = friendById(playerId)) f->is_city_riot = isCityRiot;
}

void FriendsData::SetVisitAll(bool canVisit) {
  for (FriendInfo& f : friends_) f.friend_can_visit = canVisit;
}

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

const FriendInfo* FriendsData::GetFriendToIndex(int index) const {
  // Also turns indexOf's 0 for an unlisted player into nullptr. With 3 friends the valid indexes
  // are 1 to 3, and index 3 reads element 2.
  if (index < 1 || index > static_cast<int>(friends_.size())) return nullptr;
  return &friends_[static_cast<std::size_t>(index) - 1];
}

}  // namespace app
