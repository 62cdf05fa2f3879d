/*
 * Prepares the shared stage state for an ordinary battle and then announces the start by an event.
 */
#include "app/Tollgate/StageBattleStart.h"

#include "app/Battle/BattleServices.h"
#include "app/DataCenter/Define.h"
#include "app/QelEventCenter/QelEvent.h"
#include "app/Tollgate/CFightData.h"
#include "app/Tollgate/DyTollgate.h"
#include "app/public/KitData.h"
#include "app/public/UiKit.h"

namespace app {

void startStageBattle(int stage) {
  DyTollgate* tollgate = BattleServices::current().tollgate;
  if (tollgate == nullptr) return;
  const int level = kitPlayerLevel();
  tollgate->current_tollgate_id = stage;
  tollgate->nExp = CFightData::getPkExp(level);
  tollgate->nGlod = CFightData::getPkGlod(level);
  tollgate->look_tollgate_id = 0;
  // The fight data is optional here: without it the start goes on and no battle type is set.
  if (CFightData* fight = BattleServices::current().fight) fight->pk_type = static_cast<int>(Define::PK_TYPE::ordinary);
  tollgate->recordPlayerLV();
  tollgate->setCurStoryTollgate();
  // Fired last, so that a handler finds the stage, the estimates and the battle type already in
  // place.
  kitEvent(QelEvent::BattleStart);
}

}  // namespace app
