#pragma once

#include "app/records/Call/DyCall.h"

#include <string>

namespace app {

// Where the summon reveal puts its rewards and what it says about them.
namespace summon_reveal {

inline constexpr int kSlots = 10;
inline constexpr int kSoulsPerDraw = 50;

// Rewards the reveal shows: a single result sits in slot 3, so a one-result draw has room for
// eight; any other draw fills the ten slots from the first. Rewards past the slots are not shown.
int shownCount(std::size_t rewards, int markNum);
// Slot 1..10 of reward i (1-based).
int slotOf(int i, int markNum);
// The hero souls line: 50 per diamond draw (1 for single and free, 10 for ten), 0 otherwise.
int soulsOf(const CallType& type);
// The repeat of a free draw is a paid single draw.
CallType repeatOf(const CallType& type);
bool isDiamondDraw(const CallType& type);

// The share line: ":" then the equipment part and the pet part, each a list of names that
// ends with ","; only the very last comma is dropped. Empty when nothing was collected.
std::string shareText(const DyCall::ShareData& data, const std::string& equipWord, const std::string& heroWord);

}  // namespace summon_reveal
}  // namespace app
