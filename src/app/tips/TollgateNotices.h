#pragma once

#include "app/Tollgate/DyTollgate.h"

#include <cstdint>

namespace app {

// What the notice popups test and consume: the first-win, raider and daily first-clear flags of
// the stage store (set by the stage controllers), and the records the screens keep before a
// battle, sweep, challenge or task claim. The client attaches its live stage store; until then
// the popups read a store of their own.
class TollgateNotices {
 public:
  int nCurPlayerLv = 0;          // player level before the action; 0: nothing recorded
  std::int64_t nCurPVPRank = 0;  // best arena rank before the challenge
  std::int64_t nCurDiamond = 0;  // diamonds held before the challenge

  static TollgateNotices& shared();
  void attach(DyTollgate* stages) { stages_ = stages; }
  DyTollgate& tollgate() { return stages_ ? *stages_ : own_; }
  void recordPlayerLV(int level) { nCurPlayerLv = level; }
  // Account switch: the records go; an attached store is reset by its owner.
  void reset() {
    nCurPlayerLv = 0;
    nCurPVPRank = 0;
    nCurDiamond = 0;
    own_.reset();
  }

 private:
  DyTollgate* stages_ = nullptr;
  DyTollgate own_;
};

}  // namespace app
