/*
 * Writes the stage's rewards and battle settings into the shared records and then raises the event
 * that starts the battle. The career battle is the same start with rewards looked up by player
 * level and no story.
 */
#include "app/screens/kit/StageBattleStart.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

namespace app {

void startStageBattle(std::int64_t exp, std::int64_t gold, bool withStory, int restrictedCareer) {
  BattleServices& services = BattleServices::current();
  // Without the stage record nothing is written and no event is raised.
  if (services.tollgate == nullptr) return;
  DyTollgate& tollgate = *services.tollgate;
  tollgate.nExp = exp;
  tollgate.nGlod = gold;
  tollgate.look_tollgate_id = 0;
  if (services.fight != nullptr) {
    services.fight->pk_type = static_cast<int>(Define::PK_TYPE::ordinary);
    services.fight->restricted_career = restrictedCareer;
  }
  tollgate.recordPlayerLV();
  if (withStory) tollgate.setCurStoryTollgate();
  // Comes last, so whoever handles the event finds the records already written.
  kitEvent(QelEvent::BattleStart);
}

void gotoCareerBattle(int career) {
  const int level = kitPlayerLevel();
  startStageBattle(CFightData::getPkExp(level), CFightData::getPkGlod(level), false, career);
}

}  // namespace app
