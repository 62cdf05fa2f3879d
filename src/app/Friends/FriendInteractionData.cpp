/*
 * Starts a visit from a clean state and answers two questions about the visited lineup, which the
 * header's setters fill in afterwards.
 */
#include "app/Friends/FriendInteractionData.h"

#include <algorithm>

namespace app {

void FriendInteractionData::SetData(const FriendInfo& friendInfo, int visitTimes, std::vector<std::int64_t> visitedIds,
                                    int cultTimes) {
  // Runs before the copies below, so friendInfo must not refer to this object's own friend.
  reset();
  friend_ = friendInfo;
  visitCount_ = visitTimes;
  visitedIds_ = std::move(visitedIds);
  cultTimes_ = cultTimes;
}

std::vector<FriendHeroRecord> FriendInteractionData::GetFightHeros() const {
  std::vector<FriendHeroRecord> heroes;
  for (const auto& [slot, content] : slots_)
    if (content.hero.hero_id != 0) heroes.push_back(content.hero);
  return heroes;
}

bool FriendInteractionData::IsHeroCanMoBai(int maxWorships) const {
  if (cultTimes_ >= maxWorships) return false;
  return std::any_of(heroStates_.begin(), heroStates_.end(), [](int state) { return state == 1 || state == 4; });
}

}  // namespace app
