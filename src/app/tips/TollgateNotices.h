#pragma once

#include <cstdint>

namespace app {

// The flags the stage, arena and raider replies leave for the notice popups; each popup's
// `show` tests its flag and consumes it. Cleared on account switch with `reset`.
struct TollgateNotices {
  int nCurPlayerLv = 0;         // player level before the action; 0: nothing recorded
  bool is_first_win = false;    // a chapter's last stage cleared for the first time
  std::int64_t nCurPVPRank = 0;  // best arena rank before the challenge
  std::int64_t nCurDiamond = 0;  // diamonds held before the challenge
  std::int64_t strike_config_id = 0;
  std::int64_t first_finish_DayTollgateid = 0;

  static TollgateNotices& shared();
  void recordPlayerLV(int level) { nCurPlayerLv = level; }
  void reset() { *this = TollgateNotices{}; }
};

}  // namespace app
