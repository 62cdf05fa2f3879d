/*
 * Turns the server's league-war answers into what the screens show. regStateOf normalises a
 * registration reply and regViewOf picks the panel from that state. For rewards, claimedFlags
 * unpacks the bit set first, and tierOrder and canClaim then read the flags through flagOf.
 */
#include "app/records/Leagues/LeaguesWarRules.h"

#include <algorithm>

namespace app::league_war {

Entry entryOf(std::int64_t secondsToOpen, bool isOpen) {
  // Remaining time wins over the open flag, so the countdown shows even when isOpen is true.
  if (secondsToOpen > 0) return Entry::Countdown;
  return isOpen ? Entry::Connect : Entry::NotOpen;
}

RegState regStateOf(bool hasReply, bool isReg, int timeStatus) {
  if (!hasReply || timeStatus == 0) return {false, 0};
  return {isReg, timeStatus};
}

RegView regViewOf(const RegState& state, bool chairman) {
  if (!state.registered) {
    if (state.phase != 1) return RegView::NotRegisteredFailure;
    return chairman ? RegView::NotRegisteredWithPopup : RegView::NotRegistered;
  }
  if (state.phase == 1) return RegView::SignUp;
  if (state.phase >= 2 && state.phase <= 4) return RegView::MatchUp;
  return RegView::Nothing;
}

std::array<int, 6> claimedFlags(std::int64_t rewarded) {
  std::array<int, 6> flags{};
  // A value of 5 is binary 101, so tiers 1 and 3 are claimed and the flags read 1, 0, 1, 0, 0, 0.
  for (int k = 0; k < 6; ++k) flags[static_cast<std::size_t>(k)] = (rewarded >> k) & 1 ? 1 : 0;
  return flags;
}

int flagOf(const std::array<int, 6>& flags, int configId) {
  return configId >= 1 && configId <= 6 ? flags[static_cast<std::size_t>(configId - 1)] : 0;
}

std::vector<const WarRankTier*> tierOrder(const std::vector<WarRankTier>& tiers, const std::array<int, 6>& flags) {
  std::vector<const WarRankTier*> order;
  // The result points into `tiers`, which must outlive it and not be resized meanwhile.
  for (const WarRankTier& tier : tiers) order.push_back(&tier);
  std::stable_sort(order.begin(), order.end(), [&flags](const WarRankTier* a, const WarRankTier* b) {
    const int fa = flagOf(flags, a->config_id), fb = flagOf(flags, b->config_id);
    if (fa != fb) return fa < fb;
    return a->config_id < b->config_id;
  });
  return order;
}

bool canClaim(const std::vector<WarRankTier>& tiers, const std::array<int, 6>& flags, std::int64_t weekMax) {
  // The id range has to be tested here because flagOf answers 0 for a tier 7, which would
  // otherwise look claimable.
  for (const WarRankTier& tier : tiers)
    if (tier.config_id >= 1 && tier.config_id <= 6 && weekMax >= tier.guild_rank && flagOf(flags, tier.config_id) == 0)
      return true;
  return false;
}

}  // namespace app::league_war
