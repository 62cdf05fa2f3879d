/*
 * Fills the snapshot that the result screens compare with; setPlayerTemp has to come first,
 * because it empties the whole snapshot and would drop heroes or a master added earlier.
 */
#include "app/records/Tollgate/DyTollgate.h"

namespace app {

void DyTollgate::setPlayerTemp(int level, std::int64_t exp, std::int64_t gold, std::int64_t energy) {
  resetTempData();
  temp_data.player = BattleTempData::Player{level, exp, gold, energy};
}

void DyTollgate::addOneTempHero(std::int64_t heroId, int level, std::int64_t exp, int advance) {
  temp_data.hero.push_back({heroId, level, exp, advance});
}

// A second call replaces the master, while heroes accumulate.
void DyTollgate::addTempMaster(std::int64_t masterId, int level, std::int64_t exp) {
  temp_data.master = BattleTempData::Master{masterId, level, exp};
}

void DyTollgate::setCurStoryTollgate() {
  if (getTollgateStarNum(current_tollgate_id) == 0) current_story_tollgate_id = current_tollgate_id;
}

}  // namespace app
