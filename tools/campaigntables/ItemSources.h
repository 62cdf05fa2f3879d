#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace campaign {

// st_reward's kinds of goods (the local server's PlayerGoods kinds) that pay items and chips.
inline constexpr int kItemReward = 1, kChipReward = 3, kPetChipReward = 6;

// A table by name (its rows, an empty list when there is none).
using TableOf = std::function<const nlohmann::json&(const std::string& name)>;

// The items some table gives: a stage, chest, box or task list (st_reward), a draw or box pool, a
// choice list, a shop, a pack, a sign-in or seven-day gift, a guild or tower prize, a task, the
// daily stages, decomposition (st_smelt's targets) or the new player's gift (st_const_data's
// new_reward_id).
std::set<std::int64_t> givenItems(const TableOf& table);

// An item that must be given somewhere, with the st_reward kind that pays it and how many make
// one use of it (a chip: the number its target needs).
struct NeededItem {
  std::int64_t id = 0;
  int rewardType = 0;
  std::int64_t number = 1;
};

// Every st_chip row and every st_prop row but currencies (item_type 0) and treasure fragments
// (effect 16, won by robbing), by id.
std::vector<NeededItem> itemsNeedingASource(const TableOf& table);

}  // namespace campaign
