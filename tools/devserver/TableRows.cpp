/*
 * Loads static tables as JSON rows and finds values in them by scanning from the top. Id lookups
 * go through `number`, so a column stored as text matches the same value stored as a number.
 */
#include "TableRows.h"

#include "app/base/SharedTexts.h"

#include <fstream>

namespace devserver {

nlohmann::json readTable(const std::string& folder, const std::string& name) {
  std::ifstream in(folder + "/" + name + ".json");
  // With exceptions off, a missing file or broken JSON parses to a discarded value, which is no
  // array and so becomes an empty table.
  auto table = nlohmann::json::parse(in, nullptr, false);
  return table.is_array() ? table : nlohmann::json::array();
}

std::int64_t number(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return 0;
  if (it->is_number()) return it->get<std::int64_t>();
  if (it->is_string()) {
    try {
      // Reading stops at the first character that is no digit, so "12,5" gives 12; text with no
      // leading number, or one out of range, throws and ends as 0.
      return std::stoll(it->get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

// The pointer aims into `table` and holds only while the table stays unchanged.
const nlohmann::json* findRow(const nlohmann::json& table, const char* key, std::int64_t value) {
  for (const auto& row : table)
    if (number(row, key) == value) return &row;
  return nullptr;
}

pro_common::RewardInfo reward(std::int64_t type, std::int64_t id, std::int64_t count) {
  pro_common::RewardInfo info;
  info.set_reward_type(static_cast<int>(type));
  info.set_item_id(static_cast<int>(id));
  info.set_number(count);
  return info;
}

std::vector<pro_common::RewardInfo> rewardList(const nlohmann::json& rewardTable, std::int64_t rewardId) {
  std::vector<pro_common::RewardInfo> list;
  // Rows without a reward_id read as 0, so id 0 must match nothing.
  for (const auto& row : rewardTable)
    if (rewardId != 0 && number(row, "reward_id") == rewardId)
      list.push_back(reward(number(row, "reward_type"), number(row, "item_id"), number(row, "number")));
  return list;
}

std::vector<std::int64_t> constList(const nlohmann::json& consts, const char* key) {
  for (const auto& row : consts)
    if (row.value("key", std::string()) == key) {
      const std::vector<long long> list = app::strToArray(row.value("value", std::string()));
      return {list.begin(), list.end()};
    }
  return {};
}

std::function<std::int64_t(int level)> playerExpToNext(const nlohmann::json& levelTable) {
  return [&levelTable](int level) {
    const nlohmann::json* next = findRow(levelTable, "level", level + 1);
    return next ? number(*next, "exp") : std::int64_t{0};
  };
}

}  // namespace devserver
