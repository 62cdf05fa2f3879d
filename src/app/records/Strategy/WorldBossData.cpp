/*
 * Works out the weekday boss gate and the state of the intro panel. For the gate, a weekday passed
 * in picks the st_limit_gate row that gives stage, opening level and free tries, while the reply
 * and st_vip supply other counters. For the panel, changePanelState stores a flag and a time, and
 * init reads them back, comparing weekdays through serverWeekday.
 */
#include "app/records/Strategy/WorldBossData.h"

#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"

#include <cmath>

#include "engine/platform/KeyValueStore.h"

namespace app {

namespace {

constexpr std::int64_t kZoneOffset = 8 * 3600;
constexpr std::int64_t kDay = 86400;

Row gateRow(const ConfigData& config, int weekday) {
  const int type = WorldBossData::getTollgateType(weekday);
  // Days without a gate fall back to row 16, Monday's, so the stage and free tries still have a
  // row to come from.
  return config.row("st_limit_gate", type == 0 ? WorldBossData::kStandInGate : type);
}

}  // namespace

int WorldBossData::serverWeekday(std::int64_t epoch) {
  std::int64_t days = (epoch + kZoneOffset) / kDay;
  // Division rounds toward zero, so a time before day 0 needs one day less: one second before it
  // is day -1.
  if ((epoch + kZoneOffset) % kDay < 0) --days;
  // 1 January 1970 was a Thursday.
  const std::int64_t fromMonday = ((days + 3) % 7 + 7) % 7;
  // Day 0 gives 3 days from Monday, so 4, Thursday.
  return static_cast<int>(fromMonday) + 1;
}

std::int64_t WorldBossData::storedEnterTime(double stored, std::int64_t serverNow) {
  // Checked as a double: casting NaN or a number past int64 is undefined, and a time past the
  // year 9999 would overflow the zone's hours added to it.
  if (!std::isfinite(stored) || stored < 0 || stored > static_cast<double>(ServerTime::kLatestServerTime)) return serverNow;
  return static_cast<std::int64_t>(stored);
}

int WorldBossData::getTollgateType(int weekday) {
  switch (weekday) {
    case 1: return 16;
    case 3: return 17;
    case 5: return 18;
    default: return 0;
  }
}

int WorldBossData::getCurrentTollgateID(const ConfigData& config, int weekday) {
  const Row row = gateRow(config, weekday);
  return row ? row.whole("tollgate_id1") : 0;
}

int WorldBossData::getWorldBossOpenLevel(const ConfigData& config, int weekday) {
  // Must come before gateRow, which would answer an off day with row 16's level.
  if (getTollgateType(weekday) == 0) return kOffDayLevel;
  const Row row = gateRow(config, weekday);
  return row ? row.whole("min_level1") : kOffDayLevel;
}

std::vector<StrategyData::MarkRow> WorldBossData::rewardRows(const ConfigData& config) {
  std::vector<StrategyData::MarkRow> rows;
  if (auto table = config.load("st_world_boss_reward"))
    for (std::size_t i = 0; i < table->rowCount(); ++i) {
      const Row row = table->row(i);
      rows.push_back({row.whole("need_level"), row.integer("score"), row.integer("mark")});
    }
  return rows;
}

bool WorldBossData::checkRewardRedPoint(const std::vector<StrategyData::MarkRow>& rows, int playerLevel) const {
  // The two bit sets are compared whole, so a difference in either direction lights the dot.
  return reachedMarks(rows, playerLevel, score) != rewarded;
}

void WorldBossData::setWorldBossData(const Counters& counters, const ConfigData& config, const FillContext& context) {
  score = counters.score;
  rewarded = counters.rewarded;
  buy_times = counters.buy_times;
  // From here on, a missing row or play count leaves its field at the earlier value rather than
  // clearing it.
  if (const Row gate = gateRow(config, context.weekday)) free_times = gate.whole("max_times");
  if (context.stagePlayTimes) play_times = *context.stagePlayTimes;
  if (const Row vip = config.row("st_vip", context.vipLevel); vip && vip.has("buy_world_boss_times"))
    max_buy_times = vip.whole("buy_world_boss_times");
}

void WorldBossData::init(const engine::KeyValueStore& storage, std::int64_t serverNow) {
  const bool stored = storage.getBool(kShowPanelKey, true);
  // With no stored time the server's now stands in, so the weekdays match and the stored flag
  // decides.
  const auto enterTime = storedEnterTime(storage.getDouble(kEnterTimeKey, static_cast<double>(serverNow)), serverNow);
  show_panel = serverWeekday(enterTime) != serverWeekday(serverNow) ? true : stored;
}

void WorldBossData::changePanelState(engine::KeyValueStore& storage, std::int64_t serverNow) {
  if (!show_panel) return;
  show_panel = false;
  storage.setBool(kShowPanelKey, false);
  storage.setDouble(kEnterTimeKey, static_cast<double>(serverNow));
}

}  // namespace app
