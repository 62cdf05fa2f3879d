#pragma once

#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// A static table of the data folder as rows of JSON objects; an empty list when the file is
// missing or not a list.
nlohmann::json readTable(const std::string& folder, const std::string& name);
// A whole-number column of a row (numbers and numeric texts, as st_const_data keeps them); 0
// when absent or not a number.
std::int64_t number(const nlohmann::json& row, const char* key);
// The first row whose column equals the value; null when none does.
const nlohmann::json* findRow(const nlohmann::json& table, const char* key, std::int64_t value);
pro_common::RewardInfo reward(std::int64_t type, std::int64_t id, std::int64_t count);
// The comma-separated numbers of an st_const_data key (price lists); empty when the key is absent.
std::vector<std::int64_t> constList(const nlohmann::json& consts, const char* key);
// The entries of one reward list of st_reward, in table order.
std::vector<pro_common::RewardInfo> rewardList(const nlohmann::json& rewardTable, std::int64_t rewardId);

// The experience from a player level to the next by st_player_level_config, whose row of the next
// level holds it; 0 at the table's last level. The table must outlive the function.
std::function<std::int64_t(int level)> playerExpToNext(const nlohmann::json& levelTable);

// The server's clock runs in UTC+8; its days are whole days of that zone.
inline constexpr std::int64_t kServerZoneSeconds = 8 * 3600;
inline constexpr std::int64_t kSecondsPerDay = 86400;

// The number of the server's calendar day (UTC+8) of an epoch time; its daily counters start
// again when it changes.
constexpr std::int64_t serverDay(std::int64_t epochSeconds) {
  const std::int64_t shifted = epochSeconds + kServerZoneSeconds;
  return shifted >= 0 ? shifted / kSecondsPerDay : (shifted - kSecondsPerDay + 1) / kSecondsPerDay;
}

template <class Message>
bool parse(Message& msg, std::string_view body) {
  return msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

}  // namespace devserver
