/*
 * Hands out the queued enemy waves one by one, in the order added.
 */
#include "app/Tollgate/CFightData.h"

namespace app {

bool CFightData::nextMonsterGroup() {
  current_ = 0;
  if (queued_.empty()) return false;
  current_ = queued_.front();
  queued_.pop_front();
  return true;
}

}  // namespace app
