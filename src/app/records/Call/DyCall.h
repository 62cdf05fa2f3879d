#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace app {

class ConfigData;

// A draw row of the summoning screen (`st_hero_lottery`): row 1 the diamond single draw (also
// its free form), row 2 the ten draw, rows 4 to 10 the material draw of weekday 1 to 7.
// Column 1 of a diamond row is its diamond price; a material row takes `prop_number`k of
// material k. Missing cells read as 0.
struct SummonDrawRow {
  int config_id = 0;
  std::array<std::int64_t, 4> prop_number{};
  std::int64_t take_number = 1;
  std::string info;
};

// A servant on offer for the time-limited draw (`st_limit_lottery`).
struct LimitDrawRow {
  int config_id = 0;
  std::int64_t hero_id = 0;
  std::array<std::int64_t, 4> prop_number{};
  bool operator==(const LimitDrawRow&) const = default;
};

// The kind of the last draw: a text ("DIAMOND_FREE", "DIAMOND_ONCE", "DIAMOND_TEN", a day's
// material type, or "" for got-items) or the `config_id` of a time-limited row.
using CallType = std::variant<std::string, int>;

// The summoning screens' shared state: the rewards of the last draw, its kind and size, the
// reveal's cursor, the time-limited offer and the fixed rules around a draw. One record for the
// whole process; an account switch leaves it as it is.
class DyCall {
 public:
  static constexpr std::array<std::int64_t, 4> propid{30023, 30024, 30025, 30026};
  static constexpr int activeType = 13;
  static constexpr std::int64_t kLimitWindowSeconds = 259200;
  struct DayPool {
    std::int64_t item_id;
    const char* type;
  };
  // The material pool of a server weekday (1 Monday to 7 Sunday; anything else reads Monday).
  static const DayPool& rankWdy(int weekday);
  static int materialRowOf(int weekday);

  static DyCall& shared();

  void reset() { CallData.clear(); }
  void addRewards(const RewardInfo& reward) { CallData.push_back(reward); }

  // The first midnight of the server's zone (UTC+8) after `serverSeconds`: between 1 second and
  // 24 hours later. Computed in that zone directly, so the device's zone and its summer time
  // changes play no part.
  static std::int64_t getCurrMorning(std::int64_t serverSeconds);
  // The free single draw comes back at the first server midnight after the last one.
  bool canFreeMagicCall(std::int64_t serverNow) const;

  using Held = std::function<std::int64_t(std::int64_t itemId)>;
  // Each material k held at least `need`[k] times.
  static bool isMaterialEnough(const std::array<std::int64_t, 4>& need, const Held& held);
  // n 1: the single price; n 10: the ten price; any other n: never.
  static bool isDiamondEnough(int n, std::int64_t diamonds, const ConfigData& config);
  // The free single draw is due, or today's material draw is affordable.
  bool checkRedPoint(std::int64_t serverNow, int weekday, const ConfigData& config, const Held& held) const;

  std::vector<RewardInfo> CallData;
  std::int64_t last_time = 0;
  CallType callType = std::string();
  int markNum = 1;
  int index = 1;
  bool isclick = true;
  std::vector<LimitDrawRow> chooseData;  // empty or the one chosen row
  std::int64_t limit_duration = 0;
  struct ShareData {
    std::string equipName, heroName;
  } shareData;
  std::vector<LimitDrawRow> limit_active_data;
  // The guided single draw of the tutorial is out: its reveal's confirm is the next step.
  bool guideDrawMade = false;
};

SummonDrawRow summonDrawRow(const ConfigData& config, int configId);
LimitDrawRow limitDrawRow(const ConfigData& config, int configId);
// Every offered servant, in the table's order.
std::vector<LimitDrawRow> limitDrawRows(const ConfigData& config);

}  // namespace app
