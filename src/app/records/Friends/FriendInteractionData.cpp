/*
 * Keeps the visited player's card, the day's counters and the lineup by slot. Each read or change
 * of the card looks the player up in the shared friend list first and falls back to the own copy,
 * so no pointer to a list entry is kept. SetData starts a visit by clearing everything but the
 * list, so the lineup has to be stored after it.
 */
#include "app/records/Friends/FriendInteractionData.h"

#include "app/records/Friends/FriendsData.h"

#include <algorithm>

namespace app {

void FriendInteractionData::reset() {
  // Saved first, because assigning a fresh object also clears the list pointer.
  FriendsData* list = list_;
  *this = FriendInteractionData();
  list_ = list;
}

const FriendInfo& FriendInteractionData::GetFriendInfo() const {
  if (list_ != nullptr && friend_.player_id != 0)
    if (const FriendInfo* listed = list_->friendById(friend_.player_id)) return *listed;
  return friend_;
}

// Makes the same choice as GetFriendInfo, so a change made here is what the next read returns.
FriendInfo& FriendInteractionData::card() {
  if (list_ != nullptr && friend_.player_id != 0)
    if (FriendInfo* listed = list_->friendById(friend_.player_id)) return *listed;
  return friend_;
}

void FriendInteractionData::SetData(const FriendInfo& friendInfo, int visitTimes, std::vector<std::int64_t> visitedIds,
                                    int cultTimes) {
  reset();
  friend_ = friendInfo;
  visitCount_ = visitTimes;
  visitedIds_ = std::move(visitedIds);
  cultTimes_ = cultTimes;
}

std::vector<FriendHeroRecord> FriendInteractionData::GetFightHeros() const {
  // Slots that hold only equipment or treasures have `hero_id` 0 and are passed over.
  std::vector<FriendHeroRecord> heroes;
  for (const auto& [slot, content] : slots_)
    if (content.hero.hero_id != 0) heroes.push_back(content.hero);
  return heroes;
}

const FriendHeroRecord* FriendInteractionData::GetHero(int slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() || it->second.hero.hero_id == 0 ? nullptr : &it->second.hero;
}

// Null only if nothing was stored for the slot; one with just a pet gives an empty list. The
// caller gets the stored list itself and can edit it.
std::vector<FriendEquipRecord>* FriendInteractionData::GetEquip(int slot) {
  auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : &it->second.equips;
}

std::vector<FriendTreasureRecord>* FriendInteractionData::GetTreasure(int slot) {
  auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : &it->second.treasures;
}

std::vector<int> FriendInteractionData::heroSlots() const {
  std::vector<int> slots;
  for (const auto& [slot, content] : slots_)
    if (content.hero.hero_id != 0) slots.push_back(slot);
  return slots;
}

std::optional<int> FriendInteractionData::GetHeroType(std::int64_t uniqueId) const {
  // Ids and states pair up by position and are set separately, so the walk ends at the shorter
  // list: with three ids and two states, the third pet has no state.
  for (std::size_t i = 0; i < heroIds_.size() && i < heroStates_.size(); ++i)
    if (heroIds_[i] == uniqueId) return heroStates_[i];
  return std::nullopt;
}

void FriendInteractionData::SetHeroType(std::int64_t uniqueId, int state) {
  for (std::size_t i = 0; i < heroIds_.size() && i < heroStates_.size(); ++i)
    if (heroIds_[i] == uniqueId) return void(heroStates_[i] = state);
}

bool FriendInteractionData::GetHeroCanMoBai(std::int64_t uniqueId, int maxWorships) const {
  const auto state = GetHeroType(uniqueId);
  return state && (*state == 1 || *state == 4) && cultTimes_ < maxWorships;
}

bool FriendInteractionData::IsHeroCanMoBai(int maxWorships) const {
  // The daily limit settles it first, whatever the pets' states.
  if (cultTimes_ >= maxWorships) return false;
  return std::any_of(heroStates_.begin(), heroStates_.end(), [](int state) { return state == 1 || state == 4; });
}

}  // namespace app
