#pragma once

#include "app/records/Friends/FriendInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// How long ago a player went offline, in the largest whole unit that is not 0.
struct OfflineSpan {
  enum Unit { kOnline, kYears, kMonths, kDays, kHours, kMinutes };
  Unit unit = kOnline;
  std::int64_t number = 0;
};
// `lastOffline` 0 or less is online; under a minute (or ahead of `now`) reads as 1 minute.
OfflineSpan offlineSpan(std::optional<std::int64_t> lastOffline, std::int64_t now);

// The player's friend lists as the server last told them. A list reply replaces its lists, so
// a second login reply in one session cannot duplicate records.
class FriendsData {
 public:
  const std::vector<FriendInfo>& GetFriendList() const { return friends_; }
  const std::vector<FriendInfo>& GetBlockList() const { return blocked_; }
  const std::vector<FriendInfo>& GetApplicationList() const { return requests_; }
  const std::vector<FriendInfo>& GetVigorList() const { return vigor_; }
  int GetVigorNum() const { return vigorNum_; }

  void AddFriend(const FriendInfo& info) { friends_.push_back(info); }
  void AddBlockFriend(const FriendInfo& info) { blocked_.push_back(info); }
  void AddApplicationList(const FriendInfo& info) { requests_.push_back(info); }
  void AddVigorList(const FriendInfo& info) { vigor_.push_back(info); }
  void SetVigorNum(int n) { vigorNum_ = n; }
  void AddVigorNum(int n) { vigorNum_ += n; }

  // The lists as a list reply brings them.
  void SetFriendLists(std::vector<FriendInfo> friends, std::vector<FriendInfo> blocked, int vigorNum);
  void SetApplicationList(std::vector<FriendInfo> requests) { requests_ = std::move(requests); }
  // The lists as the screens sort them in place (the friend list's order is the last screen's).
  std::vector<FriendInfo>& friendList() { return friends_; }
  std::vector<FriendInfo>& vigorList() { return vigor_; }
  std::vector<FriendInfo>& applicationList() { return requests_; }
  std::vector<FriendInfo>& blockList() { return blocked_; }

  // Each removes the first entry with that id from its one list; nothing when there is none.
  // A friend removed (or blocked) also leaves the vigor list: a non-friend cannot be received from.
  void RemoveFriend(std::int64_t playerId);
  void RemoveBlockFriend(std::int64_t playerId) { removeFrom(blocked_, playerId); }
  void RemoveFromApplication(std::int64_t playerId) { removeFrom(requests_, playerId); }
  void RemoveFromVigorList(std::int64_t playerId) { removeFrom(vigor_, playerId); }
  void RemoveFromVigorAllList() { vigor_.clear(); }
  bool IsInVigorList(std::int64_t playerId) const { return findIn(vigor_, playerId) != nullptr; }
  // A friend's gift is waiting: his `get_vigor` becomes 1 and he is listed once in the vigor list.
  // False when he is no friend.
  bool GiftArrived(std::int64_t playerId);

  bool IsHaveFriend(std::int64_t playerId) const { return findIn(friends_, playerId) != nullptr; }
  bool IsHaveApplication(std::int64_t playerId) const { return findIn(requests_, playerId) != nullptr; }
  // The first friend with that id, or nullptr.
  FriendInfo* friendById(std::int64_t playerId);
  const FriendInfo* friendById(std::int64_t playerId) const { return findIn(friends_, playerId); }
  // Sets the three red-point flags of the first friend with that id; false when none has it.
  bool SetAllRedPoint(std::int64_t playerId, bool isCityRiot, bool canCult, bool canVisit);
  void SetVisit(std::int64_t playerId, bool canVisit);
  void SetVisitAll(bool canVisit);
  void SetCanCult(std::int64_t playerId, bool canCult);
  // Marks whether that friend has a riot on a territory; nothing when he is no friend.
  void SetCityRiot(std::int64_t playerId, bool isCityRiot);
  // Some friend can be worshipped or visited.
  bool HaveRedPoint() const;
  // Some friend has a city riot; with an id, that friend.
  bool GetCityRiot() const;
  bool GetCityRiot(std::int64_t playerId) const;
  // Positions in the friend list count from 1; 0 means not in the list.
  int indexOf(std::int64_t playerId) const;
  const FriendInfo* GetFriendToIndex(int index) const;

  void reset() { *this = FriendsData(); }

 private:
  static const FriendInfo* findIn(const std::vector<FriendInfo>& list, std::int64_t playerId);
  static void removeFrom(std::vector<FriendInfo>& list, std::int64_t playerId);

  std::vector<FriendInfo> friends_, blocked_, requests_, vigor_;
  int vigorNum_ = 0;
};

}  // namespace app
