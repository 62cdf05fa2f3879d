#pragma once

#include "app/records/Friends/FriendInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FriendsData;

// One pet of the visited player's lineup (`hero_id` is the static id). A reinforcement pet
// carries only the two ids.
struct FriendHeroRecord {
  std::int64_t hero_unique_id = 0;
  std::int32_t hero_id = 0;
  std::int32_t hero_level = 0;
  std::int32_t breakup_level = 0;
  std::int32_t morlball_level = 0;
  std::int32_t morlball_wakeup_level = 0;
  std::int64_t atk = 0, def = 0, hp = 0;
};

// An equipment piece of a viewed slot; `type` 1 weapon, 2 clothes, 3 helmet, 4 shoes.
struct FriendEquipRecord {
  int type = 0;
  int equip_level = 0;
  int equip_grade = 0;
  int equip_wakeup_level = 0;
};

// A treasure of a viewed slot; `type` 1 attack, 2 defence.
struct FriendTreasureRecord {
  int type = 0;
  int treasure_id = 0;
  int treasure_level = 0;
  int treasure_refine_level = 0;
};

// The player whose home is being visited, with today's visit and worship counters and the
// visited lineup. The home screen is a friend's home exactly while a friend is set. A friend's
// card is the friend list's own entry, not a copy: prestige added or a visit used here shows in
// the friends data at once. A player not in the list (an arena rival) has a card of its own.
class FriendInteractionData {
 public:
  enum Win { kNoResult = 0, kLost = 1, kWon = 2 };

  // The friends data whose entries are the cards of friends visited; kept through `reset`.
  void shareFriendList(FriendsData& friends) { list_ = &friends; }

  // Sets the friend and today's counters; the lineup and the sparring result start empty.
  void SetData(const FriendInfo& friendInfo, int visitTimes, std::vector<std::int64_t> visitedIds, int cultTimes);
  void reset();

  std::int64_t GetFriendId() const { return friend_.player_id; }
  const std::string& GetFriendName() const { return GetFriendInfo().name; }
  const FriendInfo& GetFriendInfo() const;
  void AddPrestige(int n) { card().prestige += n; }
  void SetCanVisit(bool on) { card().friend_can_visit = on; }

  int GetVisitCount() const { return visitCount_; }
  void AddVisitCount(int n) { visitCount_ += n; }
  void SetVisitIdS(std::int64_t id) { visitedIds_.push_back(id); }
  const std::vector<std::int64_t>& visitedIds() const { return visitedIds_; }
  int cultTimes() const { return cultTimes_; }

  void SetHerosIds(std::vector<std::int64_t> ids) { heroIds_ = std::move(ids); }
  void SetHerosType(std::vector<int> states) { heroStates_ = std::move(states); }
  void SetEquips(std::vector<FriendEquipRecord> equips, int slot) { slots_[slot].equips = std::move(equips); }
  void SetTreasures(std::vector<FriendTreasureRecord> treasures, int slot) { slots_[slot].treasures = std::move(treasures); }
  void SetHeros(const FriendHeroRecord& hero, int slot) { slots_[slot].hero = hero; }
  // Arena looks store the slots of a new player: the earlier player's slots go first.
  void ClearSlots() { slots_.clear(); }
  void SetFriendInfo(const FriendInfo& info) { friend_ = info; }

  // One slot's pet, equipment and treasures; an empty slot is none (never the whole map).
  const FriendHeroRecord* GetHero(int slot) const;
  std::vector<FriendEquipRecord>* GetEquip(int slot);
  std::vector<FriendTreasureRecord>* GetTreasure(int slot);
  // The slots holding a pet, in slot order.
  std::vector<int> heroSlots() const;

  const std::vector<std::int64_t>& GetHerosIds() const { return heroIds_; }
  // The worship state of a pet (by unique id); none when the id is not listed.
  std::optional<int> GetHeroType(std::int64_t uniqueId) const;
  void SetHeroType(std::int64_t uniqueId, int state);
  // The pet waits for worship (state 1 or 4) and today's worships are below `maxWorships`.
  bool GetHeroCanMoBai(std::int64_t uniqueId, int maxWorships) const;
  int GetMoBaiCount() const { return cultTimes_; }
  void AddMoBaiCount(int n) { cultTimes_ += n; }
  // The pets of every slot holding one, in slot order.
  std::vector<FriendHeroRecord> GetFightHeros() const;

  // A visit is open while today's visits are below `maxVisits` and the friend allows one.
  bool IsVisit(int maxVisits) const { return GetFriendId() != 0 && visitCount_ < maxVisits && GetFriendInfo().friend_can_visit; }
  // Some lineup pet waits for worship (state 1 or 4) and today's worships are below `maxWorships`.
  bool IsHeroCanMoBai(int maxWorships) const;

  int GetWin() const { return win_; }
  void SetWin(int result) { win_ = result; }

 private:
  struct Slot {
    std::vector<FriendEquipRecord> equips;
    std::vector<FriendTreasureRecord> treasures;
    FriendHeroRecord hero;
  };
  // The friend list's entry of the player when listed, else the own card.
  FriendInfo& card();

  FriendsData* list_ = nullptr;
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
