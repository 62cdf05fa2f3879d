/*
 * Decides what the league screens order, offer and allow, working on rank numbers where a higher
 * number means a higher rank. Sorting and button choices only read ranks, while
 * applyPermissionChange writes them back into the member rows and the caller's playerRank. Since
 * those writes can change both order and buttons, sortMembers and memberActions give current
 * results only when run again after an accepted change.
 */
#include "app/records/Leagues/LeaguesRules.h"

#include <algorithm>

namespace app::league_rules {

namespace {
constexpr std::int64_t kViceReplaceDays = 5;
constexpr std::int64_t kMemberReplaceDays = 6;
}  // namespace

void sortMembers(std::vector<LeaguesMemberInfor>& members, std::int64_t ownId) {
  std::stable_sort(members.begin(), members.end(), [ownId](const LeaguesMemberInfor& a, const LeaguesMemberInfor& b) {
    const bool aOwn = a.player_id == ownId, bOwn = b.player_id == ownId;
    if (aOwn != bOwn) return aOwn;
    return a.GetPermission() > b.GetPermission();
  });
}

MemberActions memberActions(int playerRank, int rowRank, std::int64_t rowOfflineDays) {
  MemberActions a;
  // A chairman gets both buttons on every row that is not a chairman's.
  a.up = a.down = playerRank == league_rank::Chairman && rowRank != league_rank::Chairman;
  a.transfer = a.up && rowRank == league_rank::ViceChairman;
  a.kick = playerRank > rowRank;
  // A chairman away 5 days can be replaced by a vice chairman, but a plain member has to wait for
  // day 6.
  a.replace = rowRank == league_rank::Chairman &&
              ((playerRank == league_rank::Member && rowOfflineDays >= kMemberReplaceDays) ||
               (playerRank == league_rank::ViceChairman && rowOfflineDays >= kViceReplaceDays));
  return a;
}

bool applyPermissionChange(LeaguesMemberInfor& row, int requested, int& playerRank, LeaguesMemberInfor* ownRow) {
  const int rank = row.GetPermission();
  // `requested` counts the other way from the local ranks: 2 is vice chairman in both, but 1 is
  // chairman and 3 is member.
  if (rank == league_rank::Member && requested == 2) {
    row.SetPermission(league_rank::ViceChairman);
    return true;
  }
  if (rank == league_rank::ViceChairman && requested == 1) {
    row.SetPermission(league_rank::Chairman);
    playerRank = league_rank::ViceChairman;
    // Without an own row in the list, playerRank alone records that the player stepped down.
    if (ownRow) ownRow->SetPermission(league_rank::ViceChairman);
    return true;
  }
  if (rank == league_rank::ViceChairman && requested == 3) {
    row.SetPermission(league_rank::Member);
    return true;
  }
  return false;
}

std::optional<Donation> donationOf(int kind) {
  switch (kind) {
    case 1: return Donation{1, 10, 100};
    case 2: return Donation{3, 50, 500};
    case 3: return Donation{5, 300, 3000};
    default: return std::nullopt;
  }
}

int levelMinus(int shown) { return std::max(1, shown - 1); }

// Both bounds are raised to at least 1, so a maxLevel of 0 still yields 1; at 10 of 10 the result
// stays 10.
int levelPlus(int shown, int maxLevel) { return std::min(std::max(shown, 1) + 1, std::max(maxLevel, 1)); }

void orderApplied(std::vector<LeaguesInfo>& leagues) {
  std::stable_partition(leagues.begin(), leagues.end(), [](const LeaguesInfo& l) { return l.is_apply; });
}

}  // namespace app::league_rules
