#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/records/Friends/FriendInteractionData.h"

#include <set>
#include <string>
#include <vector>

namespace app {

// What a bond needs of a viewed lineup: the pet, its equipment and treasures by place, and the
// static ids of every pet of the formation (lineup and reinforcements, the pet itself included).
struct ViewedPet {
  const FriendHeroRecord* pet = nullptr;
  const std::vector<FriendEquipRecord>* equips = nullptr;      // sorted by type
  const std::vector<FriendTreasureRecord>* treasures = nullptr;
  std::set<int> formation;
};

// Whether a bond row (st_hero_combination: `type`, `condition1` to `condition4`) is active for
// the viewed pet. Equipment place n is the n-th entry of the pet's list sorted by type.
bool IsActivate(const Row& bond, const ViewedPet& viewed);

// The wake-up marks of an equipment piece: how many of the five stand, and their picture
// (stars for 1-5, moons for 6-10, suns for 11-15; none at 0 or above 15).
struct WakeMarks {
  int count = 0;
  std::string image;
};
WakeMarks wakeupMarks(int wakeupLevel);

// Sorts each slot's equipment and treasures by type, as the lineup view shows them.
void sortByType(FriendInteractionData& record);

}  // namespace app
