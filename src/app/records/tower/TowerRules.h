#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class TowerData;

// What the challenge button of the chapter list does for the selected chapter, in rule order.
enum class TowerEntry {
  Resume,          // the selected chapter is the running one
  NeedPassFront,   // above the highest open chapter
  AskOfferFirst,   // tries left and an unbought offer: ask before entering
  Enter,           // tries left: enter (refused with a toast while another chapter runs)
  AskBuy,          // no try left, one can be bought at the known price
  NoPrice,         // a try could be bought but the price list ends: not purchasable
  NoChallengeNum,  // nothing left
};
TowerEntry decideTowerEntry(const TowerData& tower, int selectedChapter);

// The start rules of the sweep setup, in order.
enum class SweepStart {
  NoSweeping,         // the highest three-star floor is not above the current floor
  NotEnoughDiamond,   // automatic chests cost more diamonds than held
  StartRunning,       // the chapter runs already: start at once
  NeedPassFront,
  AskOfferFirst,
  Enter,
  AskBuy,
  NoPrice,
  NoChallengeNum,
};
SweepStart decideSweepStart(const TowerData& tower, int chapter, bool autoChests, long long cost, long long diamonds);

// Diamonds the automatic chests of a sweep cost: the first `chests` prices per chest floor, over
// the chest floors from the start floor to the chapter's highest three-star floor. The start
// floor is the current one when the chapter runs, else its first floor.
long long sweepDiamondCost(const TowerData& tower, int chapter, int chests, const std::vector<long long>& prices);

// Hidden chests a chest floor allows: the VIP limit, never more than the price list can price.
int hiddenChestLimit(long long vipLimit, std::size_t priceCount);

// The price of the next hidden chest; nothing when the list has no entry for it.
std::optional<long long> hiddenChestPrice(const std::vector<long long>& prices, int opened);

}  // namespace app
