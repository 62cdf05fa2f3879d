/*
 * Loads the draw data into maps once and picks weighted rewards from them. load reads three row
 * lists and the server rules, and gives a DrawTables only when the three lists are usable. draw
 * relies on the weight filter in load and keeps no state of its own: the random generator belongs
 * to the caller, so the same seed repeats the same picks.
 */
#include "DrawTables.h"

#include "ServerRules.h"
#include "TableRows.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace devserver {

namespace {

// Parsing with exceptions off turns malformed text into a discarded value, so bad content and a
// wrong top-level type end in the same test below.
std::optional<nlohmann::json> readTable(const std::string& folder, const std::string& name, std::string* error) {
  std::ifstream in(folder + "/" + name + ".json");
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!in.good() && !in.eof()) json = nlohmann::json::value_t::discarded;
  if (json.is_discarded() || !json.is_array()) {
    if (error) *error = name + ": missing or not a list of rows";
    return std::nullopt;
  }
  return json;
}

}  // namespace

std::optional<DrawTables> DrawTables::load(const std::string& folder, const ServerRules& rules, std::string* error) {
  // The three files are read before the test, so with several bad ones the error text names the
  // last of them.
  auto lottery = readTable(folder, "st_lottery", error);
  auto pools = readTable(folder, "st_reward_pool", error);
  auto vip = readTable(folder, "st_vip_function", error);
  if (!lottery || !pools || !vip) return std::nullopt;
  DrawTables tables;
  for (const auto& r : *lottery) {
    Row row;
    row.config_id = static_cast<int>(number(r, "config_id"));
    row.prop_id = number(r, "prop_id");
    row.prop_number = number(r, "prop_number");
    row.diamond_num = number(r, "diamond_num");
    row.diamond_limit = static_cast<int>(number(r, "diamond_limit"));
    row.special_num_1 = static_cast<int>(number(r, "special_num_1"));
    row.special_num_2 = static_cast<int>(number(r, "special_num_2"));
    row.const_reward_num_1 = number(r, "const_reward_num_1");
    row.pool_id = static_cast<int>(number(r, "pool_id"));
    row.guarantee_pool_id = static_cast<int>(number(r, "guarantee_pool_id"));
    // A repeated config_id replaces the earlier row.
    tables.rows[row.config_id] = row;
  }
  for (const auto& p : *pools) {
    PoolEntry entry;
    entry.reward.set_reward_type(static_cast<std::int32_t>(number(p, "reward_type")));
    entry.reward.set_item_id(static_cast<std::int32_t>(number(p, "item_id")));
    entry.reward.set_number(number(p, "number"));
    entry.weight = static_cast<int>(number(p, "weight"));
    // Entries without a positive weight are dropped, and a pool is created only with its first
    // kept entry. That keeps the total in draw at 1 or more, which its range up to total - 1
    // needs.
    if (entry.weight > 0) tables.pools[static_cast<int>(number(p, "pool_id"))].push_back(entry);
  }
  for (const auto& v : *vip)
    if (number(v, "function_id") == 19)
      tables.chestCapByVip[static_cast<int>(number(v, "vip_level"))] = static_cast<int>(number(v, "function_value"));
  tables.freeDrawSeconds = rules["free_draw_seconds"];
  tables.freeNormalDraws = static_cast<int>(rules["free_normal_draws_a_day"]);
  tables.freeOtherDraws = static_cast<int>(rules["free_diamond_draws_a_day"]);
  tables.limitedWindowSeconds = rules["limited_draw_window_seconds"];
  return tables;
}

// The pointer refers into the map, so it is good only while these tables live.
const DrawTables::Row* DrawTables::row(int id) const {
  auto it = rows.find(id);
  return it == rows.end() ? nullptr : &it->second;
}

std::optional<pro_common::RewardInfo> DrawTables::draw(int poolId, std::mt19937& random) const {
  auto it = pools.find(poolId);
  if (it == pools.end() || it->second.empty()) return std::nullopt;
  int total = 0;
  for (const auto& e : it->second) total += e.weight;
  // With weights 10, 30 and 60 the pick lies in 0 to 99. A pick of 35 is not below 10, becomes 25
  // and falls below 30, so the second entry wins; it owns the picks 10 to 39.
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const auto& e : it->second) {
    if (pick < e.weight) return e.reward;
    pick -= e.weight;
  }
  return it->second.back().reward;
}

}  // namespace devserver
