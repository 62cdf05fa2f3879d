#pragma once

#include "fight/ResultDetail.h"

#include <cstdint>
#include <string>

namespace app {

class ConfigData;

// The win condition a daily or tower stage shows on the battle HUD: a title (daily stages only)
// and a value line that follows the battle's result detail. Other battle kinds have none.
class BattleCondition {
 public:
  enum class Source { None, Daily, Tower };

  BattleCondition() = default;
  // Daily stages by the stage row's `result_type`, tower floors by `win_type2` with its
  // `win_value`; `startFighters` is our side's count at the start (the base of the losses).
  static BattleCondition daily(int resultType);
  static BattleCondition tower(int winType, std::int64_t winValue, int startFighters);
  // The condition of the battle kind's current stage; none when the stage row is missing.
  static BattleCondition forBattle(int pkType, const ConfigData& config, std::int64_t stageId, int startFighters);

  bool shown() const { return source_ != Source::None; }
  bool titleShown() const { return source_ == Source::Daily; }
  // The "kill every monster" title stands alone where the value line would be.
  bool titleTakesLinePlace() const { return source_ == Source::Daily && type_ == 3; }
  std::string title() const;
  // The value line; without a detail, the line shown before the first pack.
  std::string line(const fight::ResultDetail* detail, int curRound) const;

 private:
  std::string dailyLine(const fight::ResultDetail* detail, int curRound) const;
  std::string towerLine(const fight::ResultDetail* detail) const;

  Source source_ = Source::None;
  int type_ = 0;
  std::int64_t winValue_ = 0;
  int startFighters_ = 0;
};

}  // namespace app
