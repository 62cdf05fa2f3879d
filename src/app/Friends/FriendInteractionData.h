#pragma once

#include "app/Friends/FriendInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

// One pet of the visited player's lineup (`hero_id` is the static id).
struct FriendHeroRecord {
  std::int64_t hero_unique_id = 0;
  std::int32_t hero_id = 0;
  std::int32_t hero_level = 0;
  std::int32_t breakup_level = 0;
};

// The player whose home is being visited, with today's visit and worship counters and the
// visited lineup. The home screen is a friend's home exactly while a friend is set.
class FriendInteractionData {
 public:
  enum Win { kNoResult = 0, kLost = 1, kWon = 2 };

  // Sets the friend and today's counters; the lineup and the sparring result start empty.
  void SetData(const FriendInfo& friendInfo, int visitTimes, std::vector<std::int64_t> visitedIds, int cultTimes);
  void reset() { *this = FriendInteractionData(); }

  std::int64_t GetFriendId() const { return friend_.player_id; }
  const std::string& GetFriendName() const { return friend_.name; }
  const FriendInfo& GetFriendInfo() const { return friend_; }
  void AddPrestige(int n) { friend_.prestige += n; }
  void SetCanVisit(bool on) { friend_.friend_can_visit = on; }

  int GetVisitCount() const { return visitCount_; }
  void AddVisitCount(int n) { visitCount_ += n; }
  void SetVisitIdS(std::int64_t id) { visitedIds_.push_back(id); }
  const std::vector<std::int64_t>& visitedIds() const { return visitedIds_; }
  int cultTimes() const { return cultTimes_; }

  void SetHerosIds(std::vector<std::int64_t> ids) { heroIds_ = std::move(ids); }
  void SetHerosType(std::vector<int> states) { heroStates_ = std::move(states); }
  void SetEquips(std::vector<int> equips, int slot) { slots_[slot].equips = std::move(equips); }
  void SetTreasures(std::vector<int> treasures, int slot) { slots_[slot].treasures = std::move(treasures); }
  void SetHeros(const FriendHeroRecord& hero, int slot) { slots_[slot].hero = hero; }
  // The pets of every slot holding one, in slot order.
  std::vector<FriendHeroRecord> GetFightHeros() const;

  // A visit is open while today's visits are below `maxVisits` and the friend allows one.
  bool IsVisit(int maxVisits) const { return GetFriendId() != 0 && visitCount_ < maxVisits && friend_.friend_can_visit; }
  // Some lineup pet waits for worship (state 1 or 4) and today's worships are below `maxWorships`.
  bool IsHeroCanMoBai(int maxWorships) const;

  int GetWin() const { return win_; }
  void SetWin(int result) { win_ = result; }

 private:
  struct Slot {
    std::vector<int> equips, treasures;
    FriendHeroRecord hero;
  };
  FriendInfo friend_;
  int visitCount_ = 0;
  std::vector<std::int64_t> visitedIds_;
  int cultTimes_ = 0;
  std::vector<std::int64_t> heroIds_;
  std::vector<int> heroStates_;
  std::map<int, Slot> slots_;
  int win_ = kNoResult;
};

}  // namespace app
