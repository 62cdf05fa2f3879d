/*
 * Builds the cast of pets for the home screen and swaps one pet for another when it is tapped
 * away. Both lists hold icon ids, not pet ids, in a cast made by own: it fills the stage from the
 * lineup, the pool from idle pets, then moves random pool entries onto the stage. replace later
 * trades entries between the two lists, so their sizes stay as they were.
 */
#include "app/records/Home/HomePetCast.h"

#include <algorithm>

namespace app {

namespace {

constexpr int kFirstSlot = 1;
constexpr int kHighestPlayerFigure = 8;  // ids 1 to 8 are the players' own figures
constexpr int kPetTypeLimit = 3;

// The size must be at least 1: with 0, size - 1 would wrap round to the largest value. Both
// callers make sure the pool is not empty.
std::size_t drawIndex(std::size_t size, std::mt19937& random) {
  return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
}

}  // namespace

bool HomePetCast::known(int id) const {
  return std::find(stage.begin(), stage.end(), id) != stage.end() || std::find(pool.begin(), pool.end(), id) != pool.end();
}

HomePetCast HomePetCast::own(const std::vector<Slot>& slotsInOrder, const std::vector<Owned>& owned, const RowOf& rowOf,
                             std::mt19937& random) {
  HomePetCast cast;
  for (const Slot& slot : slotsInOrder) {
    // Lineup pets are taken whatever their type; the type limit below applies to idle pets only.
    if (slot.position <= kFirstSlot || slot.petId == 0) continue;
    const int icon = rowOf(slot.petId).iconId;
    if (!cast.known(icon)) cast.stage.push_back(icon);
  }
  for (const Owned& pet : owned) {
    if (pet.position != 0) continue;
    const Row row = rowOf(pet.petId);
    // The lineup is already on stage here, so an idle pet that shares an icon with a lineup pet or
    // an earlier idle one is dropped.
    if (row.type < kPetTypeLimit && !cast.known(row.iconId)) cast.pool.push_back(row.iconId);
  }
  // A draw moves one id from pool to stage and leaves their sum unchanged, so the pool cannot run
  // dry before the goal is met. With 4 on stage and 20 in the pool, 9 are drawn and 11 stay
  // behind; a stage of 13 or more draws none.
  const std::size_t wanted = std::min(kMaxPets, cast.stage.size() + cast.pool.size());
  while (cast.stage.size() < wanted) {
    const std::size_t drawn = drawIndex(cast.pool.size(), random);
    cast.stage.push_back(cast.pool[drawn]);
    cast.pool.erase(cast.pool.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
  return cast;
}

HomePetCast HomePetCast::ofFriend(const std::vector<int>& petIds) {
  HomePetCast cast;
  for (int id : petIds)
    if (id < 1 || id > kHighestPlayerFigure) cast.stage.push_back(id);
  return cast;
}

// Returns 0 for an index outside the stage and changes nothing. The swap keeps the leaving id
// available: with 41 leaving and a pool of 57 and 60, drawing 60 leaves 57 and 41 in the pool.
int HomePetCast::replace(std::size_t index, std::mt19937& random) {
  if (index >= stage.size()) return 0;
  if (pool.empty()) return stage[index];
  const std::size_t drawn = drawIndex(pool.size(), random);
  std::swap(stage[index], pool[drawn]);
  return stage[index];
}

}  // namespace app
