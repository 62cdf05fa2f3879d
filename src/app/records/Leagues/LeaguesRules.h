#pragma once

#include "app/records/Leagues/LeaguesInfo.h"
#include "app/records/Leagues/LeaguesMemberInfor.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// The rules of the league screens that do not depend on a layout.
namespace league_rules {

// The members tab's order: the player's own row, then chairman, vice chairmen and members; rows
// of one rank keep their order. Sorts the list itself.
void sortMembers(std::vector<LeaguesMemberInfor>& members, std::int64_t ownId);

// What the members tab offers on a row, by the player's rank and the row's.
struct MemberActions {
  bool up = false;        // promote (row member) or transfer the chair (row vice chairman)
  bool transfer = false;  // the up button transfers the chair
  bool down = false;      // demote; it acts only on a vice chairman
  bool kick = false;
  bool replace = false;   // replace a chairman away long enough
};
MemberActions memberActions(int playerRank, int rowRank, std::int64_t rowOfflineDays);

// The rank the server numbers 1 chairman, 2 vice chairman, 3 member.
inline int wirePermission(int rank) { return 4 - rank; }

// A rank change the server accepted: `requested` in the server's numbering. Answers whether the
// row changed; on a transfer the player becomes vice chairman.
bool applyPermissionChange(LeaguesMemberInfor& row, int requested, int& playerRank, LeaguesMemberInfor* ownRow);

// The three donation kinds (1 small, 2 medium, 3 large) and what each adds.
struct Donation {
  int progress = 0;
  int league = 0;  // league contribution and league experience
  int personal = 0;
};
std::optional<Donation> donationOf(int kind);

// The applications tab's level steppers, between 1 and `maxLevel`.
int levelMinus(int shown);
int levelPlus(int shown, int maxLevel);
inline int shownLevel(int level) { return level < 1 ? 1 : level; }

// The league list's order: leagues applied to first; the order within each group is kept.
void orderApplied(std::vector<LeaguesInfo>& leagues);

}  // namespace league_rules
}  // namespace app
