#pragma once

#include "app/Friends/FriendInfo.h"

#include <cstdint>
#include <vector>

namespace app {

// The player's friend lists as the server last told them; records are appended, never merged.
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

  bool IsHaveFriend(std::int64_t playerId) const { return findIn(friends_, playerId) != nullptr; }
  bool IsHaveApplication(std::int64_t playerId) const { return findIn(requests_, playerId) != nullptr; }
  // The first friend with that id, or nullptr.
  FriendInfo* friendById(std::int64_t playerId);
  // Sets the three red-point flags of the first friend with that id; false when none has it.
  bool SetAllRedPoint(std::int64_t playerId, bool isCityRiot, bool canCult, bool canVisit);
  void SetVisit(std::int64_t playerId, bool canVisit);
  void SetVisitAll(bool canVisit);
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

  std::vector<FriendInfo> friends_, blocked_, requests_, vigor_;
  int vigorNum_ = 0;
};

}  // namespace app
