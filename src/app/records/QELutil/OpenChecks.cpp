/*
 * Answers whether a feature is open or deserves a red dot, from role data, config tables, the bag
 * and the server's red-point flags, plus callbacks for counts kept elsewhere. Nothing is cached,
 * so an answer reflects the data at the moment of the call. Only backupText_, toast and weekday
 * are tested before use; the other callbacks have defaults and are called directly, so replacing
 * one with an empty function would throw.
 */
#include "app/records/QELutil/OpenChecks.h"

#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>

namespace app {

using namespace FastGoIds;

bool OpenChecks::isOpen(int navigationId) const { return data_.roleData().getOpenLvAndIsOpen(navigationId).open; }

int OpenChecks::playerLevel() const { return data_.roleData().player_info().level; }

bool OpenChecks::isopenBackup() const {
  const int needed = data_.config().row("st_formation_active", 7).whole("player_level");
  if (needed <= playerLevel()) return true;
  // A refusal has a side effect: the player is told the needed level, provided both callbacks are
  // set. Asking merely to draw something would therefore show the toast too.
  if (records_.toast && backupText_) records_.toast(backupText_(needed));
  return false;
}

bool OpenChecks::isopenworldboss() const { return records_.worldBossSwitch() && isOpen(UI_ID_WorldBOSS); }

bool OpenChecks::isShowAllPlayRed() const {
  // Evaluation stops at the first dot that is lit. isShowKZRFriendRed is not part of this sum, so
  // a friend strike alone does not light the combined dot.
  return isShowDailyTollgateRed() || isShowBHTRed() || isHaveSyntheticTreasure() || isShowEliteTollgateRed() ||
         isShowKZRRed() || isShowFJZRed() || isShowLSRed();
}

// Types 3 and 4 share the even weekdays, 5 and 6 the odd ones, and Sunday (7) opens all six.
bool OpenChecks::dailyTypeOpenOn(int type, int weekday) {
  switch (type) {
    case 1:
    case 2: return true;
    case 3:
    case 4: return weekday == 2 || weekday == 4 || weekday == 6 || weekday == 7;
    case 5:
    case 6: return weekday == 1 || weekday == 3 || weekday == 5 || weekday == 7;
    default: return false;
  }
}

bool OpenChecks::isShowDailyTollgateRed() const {
  // weekday has no default, so without it there is no dot instead of an exception from an empty
  // function.
  if (!isOpen(UI_ID_DailyTollgate) || !records_.weekday) return false;
  const int weekday = records_.weekday();
  for (int type = 1; type <= 6; ++type) {
    if (!dailyTypeOpenOn(type, weekday)) continue;
    // The level comes from row type * 100 + 1, for example 301 for type 3. One open type with
    // attempts left and its level reached is enough.
    const auto needed = data_.config().row("st_daily_tollgate", type * 100 + 1).integer("player_level");
    if (records_.getDailyChallengNumber(type) > 0 && playerLevel() >= needed) return true;
  }
  return false;
}

bool OpenChecks::isShowBHTRed() const { return isOpen(UI_ID_BHTTollgate) && records_.towerRemainingNumber() > 0; }

bool OpenChecks::isShowEliteTollgateRed() const {
  if (!isOpen(UI_ID_EliteTollgate)) return false;
  Row allowance = data_.roleData().getCurVipCfgfunction(Define::VIP_OpenFunctionType::DekaronElite);
  // A missing privilege row counts as an allowance of 0, which leaves the chest as the way to
  // light the dot.
  const auto left = (allowance ? allowance.integer("function_value") : 0) - records_.eliteTollgateTimes();
  return left > 0 || records_.haveEliteChest();
}

bool OpenChecks::isHaveSyntheticTreasure() const {
  if (!isOpen(UI_ID_RobLayer)) return false;
  const auto ids = readDateSyntheticTreasure();
  return std::any_of(ids.begin(), ids.end(), [this](std::int64_t id) { return isCanSynthetic(id); });
}

bool OpenChecks::isShowKZRRed() const { return data_.dyHero().redPoints().have_strike; }

bool OpenChecks::isShowKZRFriendRed() const {
  return data_.dyHero().redPoints().have_strike_friend && records_.isMyStrike();
}

bool OpenChecks::isShowFJZRed() const {
  const auto& flags = data_.dyHero().redPoints();
  return flags.can_patrol_city || flags.have_patrol_reward || flags.friend_have_city_riot;
}

bool OpenChecks::isShowLSRed() const { return data_.dyHero().redPoints().have_arena_reward; }

std::vector<std::int64_t> OpenChecks::readDateSyntheticTreasure() const {
  // The two fixed treasures are candidates even with an empty bag; bag items with effect 16 add
  // the treasure named in their param1.
  std::vector<std::int64_t> ids = {Define::BAOJU_ID_1, Define::BAOJU_ID_2};
  for (const ItemData& item : data_.bagData().getItemByEffect(16)) {
    Row prop = data_.config().row("st_prop", item.item_id);
    if (!prop) continue;
    const std::int64_t treasure = prop.integer("param1");
    // Several chips can name the same treasure, so an id already listed is skipped.
    if (std::find(ids.begin(), ids.end(), treasure) == ids.end()) ids.push_back(treasure);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool OpenChecks::isCanSynthetic(std::int64_t treasureId) const {
  Row treasure = data_.config().row("st_treasure", treasureId);
  if (!treasure) return false;
  for (const char* column : {"compose_1", "compose_2", "compose_3", "compose_4", "compose_5"}) {
    const std::int64_t chip = treasure.integer(column);
    // A zero column is an unused slot. One of each named chip is enough, and the first one absent
    // from the bag settles the answer.
    if (chip != 0 && data_.bagData().itemNum(chip, Define::Item_Type::ITEM) <= 0) return false;
  }
  return true;
}

}  // namespace app
