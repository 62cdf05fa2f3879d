/*
 * Turns a daily or tower stage row into the title and value line of the battle display.
 * `forBattle` reads the row and passes its fields to `daily` or `tower`, which store a source and
 * a type; `title` and `line` then pick their text from those two. No battle progress is kept here:
 * `line` is given the current result detail and round on each call, and a null detail selects the
 * starting text.
 */
#include "app/records/Battle/BattleCondition.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"

#include <cmath>

namespace app {

namespace {

// Shares are kept to three decimals; the nudge keeps 0.29 from reading as 28.999... percent.
long long percentOf(double share) { return static_cast<long long>(std::floor(share * 100 + 1e-9)); }

// Rounds down: a share of 0.999 reads 99%, and 0.004 reads 0% although something is left.
std::string percentText(double share) { return std::to_string(percentOf(share)) + "%"; }

}  // namespace

BattleCondition BattleCondition::daily(int resultType) {
  BattleCondition c;
  c.source_ = Source::Daily;
  c.type_ = resultType;
  return c;
}

BattleCondition BattleCondition::tower(int winType, std::int64_t winValue, int startFighters) {
  BattleCondition c;
  c.source_ = Source::Tower;
  c.type_ = winType;
  c.winValue_ = winValue;
  c.startFighters_ = startFighters;
  return c;
}

BattleCondition BattleCondition::forBattle(int pkType, const ConfigData& config, std::int64_t stageId,
                                           int startFighters) {
  if (pkType == static_cast<int>(Define::PK_TYPE::dailyPVE)) {
    // A missing row ends the `if` without a return, so control reaches the empty condition at the
    // bottom and `shown()` is false.
    if (Row row = config.row("st_daily_tollgate", stageId)) return daily(row.whole("result_type"));
  } else if (pkType == static_cast<int>(Define::PK_TYPE::tower)) {
    if (Row row = config.row("st_tower", stageId))
      return tower(row.whole("win_type2"), row.integer("win_value"), startFighters);
  }
  return {};
}

std::string BattleCondition::title() const {
  return titleShown() ? global::Language().item("DailyTollgatePK", type_) : std::string();
}

std::string BattleCondition::line(const fight::ResultDetail* detail, int curRound) const {
  switch (source_) {
    case Source::Daily: return dailyLine(detail, curRound);
    case Source::Tower: return towerLine(detail);
    case Source::None: break;
  }
  return {};
}

std::string BattleCondition::dailyLine(const fight::ResultDetail* detail, int curRound) const {
  const Language& texts = global::Language();
  switch (type_) {
    // The detail holds the health the other side has left, so damage is its complement: 0.71 left
    // reads 29%.
    case 1: return texts.text("tollgate", "damage") + (detail ? percentText(1 - detail->peer.hp_percent) : "0%");
    case 2: return texts.text("tollgate", "battleRound") + std::to_string(curRound);
    case 4: return texts.text("tollgate", "remainingBlood") + (detail ? percentText(detail->our.hp_percent) : "100%");
    default: return {};
  }
}

std::string BattleCondition::towerLine(const fight::ResultDetail* detail) const {
  const Language& texts = global::Language();
  const std::string& entry = texts.item("tower", "ConditionsDescribedEx", type_);
  switch (type_) {
    case 1: return fillText(entry, {static_cast<long long>(winValue_)});
    case 2: return entry + (detail ? percentText(detail->our.hp_percent) : "100%");
    case 3: {
      // The team size is made signed before the subtraction, which keeps the arithmetic signed.
      // Five fighters at the start and three in the detail's team give 2 lost; without a detail
      // the count is 0.
      const long long lost = detail ? startFighters_ - static_cast<long long>(detail->our.team.size()) : 0;
      return fillText(entry, {lost});
    }
    case 4: return entry;
    default: return {};
  }
}

}  // namespace app
