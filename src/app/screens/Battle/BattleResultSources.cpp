/*
 * Collects the records a result screen reads into one set of pointers and works out the experience
 * bar's frames. The getters answer for missing records with 0, the ordinary kind or the default
 * maximum, so callers need no null checks of their own.
 */
#include "app/screens/Battle/BattleResultSources.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"

namespace app {

BattleResultSources BattleResultSources::from(const BattleServices& services) {
  BattleResultSources sources;
  sources.config = services.config;
  sources.tollgate = services.tollgate;
  sources.fight = services.fight;
  sources.tower = services.tower;
  // The role and the heroes both hang on the data manager, so without it both pointers stay null.
  if (services.data) {
    sources.role = &services.data->roleData();
    sources.heroes = &services.data->dyHero();
  }
  sources.testBattle = services.fight && services.fight->test_battle;
  return sources;
}

int BattleResultSources::kind() const { return fight ? fight->pk_type : CFightData::kOrdinaryPk; }

int BattleResultSources::stageId() const { return tollgate ? tollgate->current_tollgate_id : 0; }

int BattleResultSources::playerLevel() const { return role ? role->player_info().level : 0; }

std::int64_t BattleResultSources::playerExp() const { return role ? role->player_info().exp : 0; }

std::int64_t BattleResultSources::expMaxOfLevel(int level) const {
  const Row row = config ? config->row("st_player_level_config", level) : Row();
  const std::int64_t exp = row ? row.integer("exp") : 0;
  return exp > 0 ? exp : DEFAULT_MAX_EXP;
}

int BattleResultSources::maxPlayerLevel() const {
  return config ? constInteger(*config, "player_max_level").value_or(0) : 0;
}

std::string BattleResultSources::levelText(int level) {
  const std::string prefix = QelInit::isRunning() ? global::Language().text("public", "lv") : std::string();
  return prefix + std::to_string(level);
}

// max_ is declared before percent_ and so is set first, which lets the percentage divide by the
// corrected maximum. With cur 50 and max 200 the bar starts at 25.
ExpBarFill::ExpBarFill(std::int64_t cur, std::int64_t max, std::int64_t gained)
    : max_(max > 0 ? max : DEFAULT_MAX_EXP), target_(cur + gained), shown_(cur),
      percent_(static_cast<int>(cur * 100 / max_)) {}

bool ExpBarFill::step() {
  int next = percent_ + 1;
  // Tested before anything is written. With max 200, cur 180 and gained 60 the target is 240: the
  // step after 100 wraps to 1 and leaves a target of 40, and the fill ends at 19, where 200 * 20
  // is no longer below 4000.
  if (max_ * next >= target_ * 100) return false;
  if (next > 100) {
    // A level is crossed: the bar wraps and the rest of the experience fills on.
    next -= 100;
    target_ -= max_;
  }
  percent_ = next;
  shown_ = max_ * percent_ / 100;
  return true;
}

}  // namespace app
