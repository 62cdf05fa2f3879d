/*
 * Reads draw table rows into plain structs and computes the limited machine's rising price.
 */
#include "app/records/Call/LotteryRows.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>

namespace app {

LotteryRow lotteryRow(const ConfigData& config, int configId) {
  LotteryRow row;
  const Row r = config.row("st_lottery", configId);
  // The default row goes back with config_id 0, which tells callers that the id was not found.
  if (!r) return row;
  row.config_id = configId;
  row.lottery_type = r.whole("lottery_type");
  row.prop_id = r.integer("prop_id");
  row.prop_number = r.integer("prop_number");
  row.diamond_num = r.integer("diamond_num");
  row.diamond_limit = r.whole("diamond_limit");
  row.special_num_1 = r.whole("special_num_1");
  row.special_num_2 = r.whole("special_num_2");
  row.res = {r.integer("res_1"), r.integer("res_2"), r.integer("res_3")};
  row.const_reward_num_1 = r.integer("const_reward_num_1");
  return row;
}

// Negative counts are read as 0. After 3 draws the price is 200 + 80 * 4 = 520; from 14 draws on
// the factor stays at 15.
std::int64_t limitedDrawPrice(int drawsToday) { return 200 + 80 * std::min(std::max(drawsToday, 0) + 1, 15); }

}  // namespace app
