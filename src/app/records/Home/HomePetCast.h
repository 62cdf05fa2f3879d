#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <vector>

namespace app {

// Which pets walk on the home screen's ground (the stage) and which wait to replace one that
// was tapped away (the pool). Every id is on stage once or in the pool once.
struct HomePetCast {
  static constexpr std::size_t kMaxPets = 13;

  struct Slot {
    int position = 0;  // lineup slot, from 1
    int petId = 0;     // static id of the slot's pet, 0 for an empty slot
  };
  struct Owned {
    int position = 0;  // 0: not in the lineup
    int petId = 0;
  };
  struct Row {
    int iconId = 0;
    int type = 0;
  };
  using RowOf = std::function<Row(int petId)>;

  // The own home: the model ids of the lineup's pets after slot 1 (slots read in order until
  // the first missing one), then idle pets of type below 3 drawn from the pool up to thirteen.
  static HomePetCast own(const std::vector<Slot>& slotsInOrder, const std::vector<Owned>& owned, const RowOf& rowOf,
                         std::mt19937& random);
  // A friend's home: the lineup pets' ids as given, leaving out ids 1 to 8; no cap, no pool.
  static HomePetCast ofFriend(const std::vector<int>& petIds);

  // The id that takes the place of stage index `index` when its pet was tapped away: with an
  // empty pool the same one; otherwise a random pool entry, whose place the leaving id takes.
  int replace(std::size_t index, std::mt19937& random);

  std::vector<int> stage;
  std::vector<int> pool;

 private:
  bool known(int id) const;
};

}  // namespace app
