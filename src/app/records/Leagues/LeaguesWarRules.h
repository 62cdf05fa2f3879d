#pragma once

#include "app/records/Leagues/LeaguesTables.h"

#include <array>
#include <cstdint>
#include <vector>

namespace app {

// The league war's rules that do not depend on a layout or a connection.
namespace league_war {

// What choosing tab 6 shows, from the open flag and the remaining time last received.
enum class Entry { Countdown, Connect, NotOpen };
Entry entryOf(std::int64_t secondsToOpen, bool isOpen);

// What the window shows for an `SIsGuildReg` answer (absent: not registered in phase 0).
enum class RegView {
  NotRegisteredWithPopup,  // the chairman in the sign-up phase: the registration popup over it
  NotRegisteredFailure,    // any other phase: the window's status line says the war failed
  NotRegistered,           // phase 1, not the chairman: the panel alone
  SignUp,                  // registered, phase 1
  MatchUp,                 // registered, phases 2 to 4
  Nothing,                 // registered in a phase the client does not know
};
struct RegState {
  bool registered = false;
  int phase = 0;
};
// A phase of 0 counts as not registered whatever the flag.
RegState regStateOf(bool hasReply, bool isReg, int timeStatus);
RegView regViewOf(const RegState& state, bool chairman);

// The six claimed flags of the rank tiers (1 claimed, 0 not) from the server's bit set: tier k
// from the bit of value 2^(k-1); higher bits are ignored.
std::array<int, 6> claimedFlags(std::int64_t rewarded);
// The flag of a tier; tiers outside 1 to 6 have none and count as not claimed.
int flagOf(const std::array<int, 6>& flags, int configId);
// The tiers' drawing order: not claimed first, then claimed, each by config id ascending.
std::vector<const WarRankTier*> tierOrder(const std::vector<WarRankTier>& tiers, const std::array<int, 6>& flags);
// Whether a tier waits to be claimed: the first tier in table order whose threshold the week's
// best reaches and whose flag is 0 (a tier without flag never counts).
bool canClaim(const std::vector<WarRankTier>& tiers, const std::array<int, 6>& flags, std::int64_t weekMax);

// The order editor's states of the match-up panel's button.
enum Adjustment { AdjustClose = 0, AdjustOpen = 1, AdjustConfirm = 2 };

}  // namespace league_war
}  // namespace app
