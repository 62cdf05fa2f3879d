#pragma once

#include "ServerRules.h"
#include "common.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace devserver {

// The tables the server draws with: the draw rows, the weighted reward pools and the chest's
// daily caps by VIP level, read from the client's packaged data files.
struct DrawTables {
  struct Row {
    int config_id = 0;
    std::int64_t prop_id = 0, prop_number = 0, diamond_num = 0;
    int diamond_limit = 0, special_num_1 = 0, special_num_2 = 0;
    std::int64_t const_reward_num_1 = 0;
    int pool_id = 0, guarantee_pool_id = 0;
  };
  struct PoolEntry {
    pro_common::RewardInfo reward;
    int weight = 0;
  };

  std::map<int, Row> rows;
  std::map<int, std::vector<PoolEntry>> pools;
  std::map<int, int> chestCapByVip;
  // Seconds from a free normal draw to the next, and the free draws a day of the normal draw and
  // of the others (st_server_rules).
  std::int64_t freeDrawSeconds = 0;
  int freeNormalDraws = 0, freeOtherDraws = 0;
  // Seconds of one window of the limited draw, whose offered row changes with each (st_server_rules).
  std::int64_t limitedWindowSeconds = 0;

  // Nothing (and the reason) when a file is missing or malformed; the free draws' rules come from `rules`.
  static std::optional<DrawTables> load(const std::string& folder, const ServerRules& rules, std::string* error);

  const Row* row(int id) const;
  // One weighted pick; an empty or unknown pool gives nothing.
  std::optional<pro_common::RewardInfo> draw(int poolId, std::mt19937& random) const;
};

}  // namespace devserver
