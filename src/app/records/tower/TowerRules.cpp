/*
 * Decides whether a tower chapter can be entered or swept, and prices the sweep and the hidden
 * chests, without changing the tower. Both decide functions return at the first rule that applies,
 * so the order of their checks is the priority. They end in triesRule, which serves either enum
 * because both name the same five outcomes.
 */
#include "app/records/tower/TowerRules.h"

#include "app/records/Tollgate/TowerData.h"

#include <algorithm>

namespace app {

namespace {
// Rules 3 to 5 of the entry, shared by the chapter list and the sweep setup.
template <class Outcome>
Outcome triesRule(const TowerData& tower) {
  if (tower.getRemainingNumber() > 0) return tower.hasOpenOffer() ? Outcome::AskOfferFirst : Outcome::Enter;
  if (tower.getRemainingBuyTimes() > 0) return tower.nextTryPrice() ? Outcome::AskBuy : Outcome::NoPrice;
  return Outcome::NoChallengeNum;
}
}  // namespace

TowerEntry decideTowerEntry(const TowerData& tower, int selectedChapter) {
  if (tower.isChallengingChapter(selectedChapter)) return TowerEntry::Resume;
  if (selectedChapter > tower.getCurMaxChapter()) return TowerEntry::NeedPassFront;
  return triesRule<TowerEntry>(tower);
}

SweepStart decideSweepStart(const TowerData& tower, int chapter, bool autoChests, long long cost, long long diamonds) {
  if (tower.getCanSweepingMaxTollgate(chapter) <= tower.getCurTollgateId()) return SweepStart::NoSweeping;
  // Checked before the running chapter, so a sweep that cannot be paid is refused there too. A
  // cost equal to the diamonds held passes.
  if (autoChests && cost > diamonds) return SweepStart::NotEnoughDiamond;
  if (tower.isChallengingChapter(chapter)) return SweepStart::StartRunning;
  if (chapter > tower.getCurMaxChapter()) return SweepStart::NeedPassFront;
  return triesRule<SweepStart>(tower);
}

long long sweepDiamondCost(const TowerData& tower, int chapter, int chests, const std::vector<long long>& prices) {
  long long perFloor = 0;
  // A price list shorter than `chests` simply ends the sum. Prices 10, 20, 30 with 2 chests give
  // 30 per floor, so 3 chest floors cost 90.
  for (int i = 0; i < chests && i < static_cast<int>(prices.size()); ++i) perFloor += prices[static_cast<std::size_t>(i)];
  const int start = tower.isChallengingChapter(chapter) ? tower.getCurTollgateId() : tower.getChapterFirstTollgateId(chapter);
  const int last = tower.getCanSweepingMaxTollgate(chapter);
  long long floors = 0;
  // Both ends count, and floor ids are taken to be consecutive; a start above the last floor costs
  // 0.
  for (int floor = start; floor <= last; ++floor)
    if (tower.floorType(floor) == TowerData::kChest) ++floors;
  return perFloor * floors;
}

int hiddenChestLimit(long long vipLimit, std::size_t priceCount) {
  // A limit of 5 with 3 prices gives 3; a negative limit gives 0.
  return static_cast<int>(std::clamp<long long>(vipLimit, 0, static_cast<long long>(priceCount)));
}

// The number already opened is the index of the next price: with 0 opened the first entry applies.
std::optional<long long> hiddenChestPrice(const std::vector<long long>& prices, int opened) {
  if (opened < 0 || opened >= static_cast<int>(prices.size())) return std::nullopt;
  return prices[static_cast<std::size_t>(opened)];
}

}  // namespace app
