#pragma once

#include "app/records/Strategy/StrategyData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace app {

class ConfigData;

// The counters of the strategy hub's weekday boss gate (a boss stage on Mondays, Wednesdays and
// Fridays, server time), its score with score rewards claimed as a bit set, and the flag of the
// home screen's boss intro panel kept in device storage. The shared world boss's live state
// rides in the same record because one reply carries both.
class WorldBossData {
 public:
  static constexpr int kStandInGate = 16;
  static constexpr int kOffDayLevel = 40;
  static constexpr const char* kShowPanelKey = "world_boss_show_panel";
  static constexpr const char* kEnterTimeKey = "world_boss_enter_time";

  // What the gate's reply carries.
  struct Counters {
    std::int64_t score = 0;
    std::int64_t rewarded = 0;
    int buy_times = 0;
  };
  // What filling reads beside the reply: today's weekday, the play count of today's stage when
  // its record has one, and the player's VIP level.
  struct FillContext {
    int weekday = 1;
    std::optional<int> stagePlayTimes;
    int vipLevel = 0;
  };

  std::int64_t score = 0;
  std::int64_t rewarded = 0;  // OR of the claimed rows' marks
  int buy_times = 0;
  int free_times = 0;
  int play_times = 0;
  int max_buy_times = 0;
  bool show_panel = true;

  void reset() { *this = WorldBossData(); }

  // Gate type by server weekday (1 Monday .. 7 Sunday): 16, 17, 18 on 1, 3, 5; else 0.
  static int getTollgateType(int weekday);
  // `tollgate_id1` of today's gate row (row 16 on days without a gate); 0 without the row.
  static int getCurrentTollgateID(const ConfigData& config, int weekday);
  // `min_level1` of today's gate row; 40 on days without a gate.
  static int getWorldBossOpenLevel(const ConfigData& config, int weekday);
  // Free + bought - played; may fall below 0.
  int getRemainsBattleTimes() const { return free_times + buy_times - play_times; }
  static std::vector<StrategyData::MarkRow> rewardRows(const ConfigData& config);
  bool checkRewardRedPoint(const std::vector<StrategyData::MarkRow>& rows, int playerLevel) const;
  void setWorldBossData(const Counters& counters, const ConfigData& config, const FillContext& context);

  // At login: the stored flag applies when the stored time falls on today's weekday (of any
  // week); otherwise the panel shows. No stored keys: the panel shows.
  void init(const engine::KeyValueStore& storage, std::int64_t serverNow);
  // The stored entry time as init reads it: a value not finite or outside the epoch to the
  // year 9999 (the device store is outside input) counts as absent, the server's now.
  static std::int64_t storedEnterTime(double stored, std::int64_t serverNow);
  // Once, while the panel shows: hides it and stores the flag and the time.
  void changePanelState(engine::KeyValueStore& storage, std::int64_t serverNow);

  // The weekday (1 Monday .. 7 Sunday) of an epoch time in the server's zone (UTC+8).
  static int serverWeekday(std::int64_t epoch);

  // The shared boss as the last reply carrying it said (the world-boss scene reads it).
  struct Live {
    int boss_level = 0;
    std::int64_t run_time = 0;
    std::int64_t current_hp = 0;
    std::int64_t conjure_val = 0;
    std::int64_t damage = 0;
    int rank = 0;
    std::int64_t over_cd = 0;
    int fight_times = 0;
    bool is_boss_exist = false;
  };
  std::optional<Live> live;
};

}  // namespace app
