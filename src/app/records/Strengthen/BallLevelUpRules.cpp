/*
 * Computes what feeding exp items to a ball brings. Positions in a selection become exp through
 * selectionExp, gain walks the level table with that exp, and shownGain, cost and autoAdd build on
 * those two. Positions mean something only in the units list they were chosen from, so a selection
 * must stay with that list.
 */
#include "app/records/Strengthen/BallLevelUpRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"

#include <algorithm>

namespace app {

std::vector<std::int64_t> BallLevelUpRules::units() const { return model_.bagData().getAllupgradeBallID(); }

int BallLevelUpRules::cap() const { return TeamGrowthCaps(model_).getPetBallMAX().first; }

double BallLevelUpRules::needOf(const MorlballInfo& ball, int level) const {
  const auto aptitude = model_.config().row("st_morlball", ball.morlball_id).integer("aptitude");
  return model_.config().GetDoubleArray("st_morlball_uplevel", level, aptitude).num("exp");
}

// From the cap on, the cap level's own need is repeated, which is how gain can count past the cap.
double BallLevelUpRules::requirementAfter(const MorlballInfo& ball, int level) const { return needOf(ball, std::min(level + 1, cap())); }

double BallLevelUpRules::selectionExp(const std::vector<std::int64_t>& units, const Selection& selection) const {
  double exp = 0;
  for (int position : selection)
    if (position >= 1 && position <= static_cast<int>(units.size())) exp += model_.bagData().getupgradeBallExp(units[position - 1]);
  return exp;
}

int BallLevelUpRules::gain(const MorlballInfo& ball, double addExp) const {
  // The ball's exp counts toward its present level: 50 held plus 100 added against needs of 60 and
  // 70 gains 2 levels, with 20 left.
  double total = static_cast<double>(ball.exp) + addExp;
  int gained = 0;
  // A missing table row asks nothing; it must not count as endless free levels.
  for (double need = requirementAfter(ball, ball.level); need > 0 && total >= need; need = requirementAfter(ball, ball.level + gained)) {
    ++gained;
    total -= need;
  }
  return gained;
}

int BallLevelUpRules::shownGain(const MorlballInfo& ball, double addExp) const {
  // The inner max keeps the upper bound from going below 0 for a ball above the cap; clamp with
  // crossed bounds is undefined.
  return std::clamp(gain(ball, addExp), 0, std::max(0, cap() - ball.level));
}

double BallLevelUpRules::cost(const std::vector<std::int64_t>& units, const Selection& selection) const {
  return selectionExp(units, selection) * kGoldPerExp;
}

bool BallLevelUpRules::autoAdd(const MorlballInfo& ball, const std::vector<std::int64_t>& units, Selection& selection) const {
  bool found = false;
  for (int& slot : selection) {
    if (slot != 0) continue;
    int free = 0;
    for (int position = 1; position <= static_cast<int>(units.size()) && free == 0; ++position)
      if (std::find(selection.begin(), selection.end(), position) == selection.end()) free = position;
    if (free == 0) break;
    // Set before the cap test, so a selection already at the cap returns true with its slot left
    // empty. A selection without empty slots returns false, as nothing reaches this line.
    found = true;
    // Counts the units chosen so far, without the free one found above.
    if (ball.level + gain(ball, selectionExp(units, selection)) >= cap()) continue;
    slot = free;
  }
  return found;
}

std::vector<std::pair<std::int64_t, std::int64_t>> BallLevelUpRules::counts(const std::vector<std::int64_t>& units, const Selection& selection) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (std::int64_t item : BagData::kBallExpItems) {
    const auto n = std::count_if(selection.begin(), selection.end(), [&](int position) {
      return position >= 1 && position <= static_cast<int>(units.size()) && units[position - 1] == item;
    });
    if (n > 0) out.emplace_back(item, n);
  }
  return out;
}

}  // namespace app
