#pragma once

#include "app/records/Tollgate/DyTollgate.h"

#include <cstdint>

namespace app {

// What the notice popups test and consume: the first-win, raider and daily first-clear flags of
// the stage store (set by the stage controllers), and the records the screens keep before a
// battle, sweep, challenge or task claim. The client attaches its live stage store; until then
// the popups read a store of their own.
//
// The records before an action (level, arena rank, diamonds) are the stage store's own fields.
class TollgateNotices {
 public:
  static TollgateNotices& shared();
  void attach(DyTollgate* stages) { stages_ = stages; }
  DyTollgate& tollgate() { return stages_ ? *stages_ : own_; }
  void recordPlayerLV(int level) { tollgate().nCurPlayerLv = level; }
  // Account switch: the records go; an attached store is reset by its owner.
  void reset() {
    own_.reset();
  }

 private:
  DyTollgate* stages_ = nullptr;
  DyTollgate own_;
};

}  // namespace app
