/*
 * Works out, from the game tables, which item ids some table gives and which props and chips must
 * be given. Both functions reach the tables only through the TableOf passed in, so they open no
 * file themselves. The needed items whose id is not in the given set have no source; ids alone are
 * compared.
 */
#include "ItemSources.h"

#include "TableRows.h"

#include <algorithm>

namespace campaign {

namespace {

constexpr std::int64_t kCurrency = 0;          // st_prop's item_type of a currency
constexpr std::int64_t kTreasureFragment = 16;  // st_prop's effect of a fragment robbing wins
constexpr std::int64_t kPetChip = 1;           // st_chip's chip_type of a pet's chips
using devserver::number;

}  // namespace

std::set<std::int64_t> givenItems(const TableOf& table) {
  // A table that starts giving items needs its item columns listed here, or goods it alone gives
  // count as having no source.
  struct Source {
    const char* table;
    std::vector<const char*> columns;
  };
  const Source givers[] = {
      {"st_reward", {"item_id"}},
      {"st_reward_pool", {"item_id"}},
      {"st_reward_choice", {"item_id"}},
      {"st_static_shop", {"item_id"}},
      {"st_random_shop", {"item_id"}},
      {"st_maze_shop", {"item_id"}},
      {"st_tower_chapter_reward", {"item_id"}},
      {"st_shop_info", {"item_id_1", "item_id_2"}},
      {"st_sign_in", {"item_id"}},
      {"st_level_pack", {"item_id1", "item_id2", "item_id3", "item_id4", "item_id5"}},
      {"st_seven_days_active", {"item_id1", "item_id2", "item_id3", "item_id4"}},
      {"st_guild_fight_rank_reward", {"item_id1", "item_id2", "item_id3", "item_id4"}},
      {"st_mission", {"item_id1", "item_id2", "item_id3", "item_id4"}},
      {"st_treasure_reward", {"reward_item_id"}},
      {"st_daily_tollgate", {"reward_id_1", "reward_id_2"}},
      {"st_smelt", {"target_ID"}},
  };
  std::set<std::int64_t> given;
  for (const Source& source : givers)
    for (const auto& row : table(source.table))
      for (const char* column : source.columns) given.insert(number(row, column));
  // Rows here are key and value pairs, so the key is checked first; taking every value would add
  // numbers that are no item ids.
  for (const auto& row : table("st_const_data"))
    if (row.value("key", std::string()) == "new_reward_id") given.insert(number(row, "value"));
  return given;
}

std::vector<NeededItem> itemsNeedingASource(const TableOf& table) {
  std::vector<NeededItem> needed;
  for (const auto& prop : table("st_prop"))
    if (number(prop, "item_type") != kCurrency && number(prop, "effect") != kTreasureFragment)
      needed.push_back({number(prop, "config_id"), kItemReward, 1});
  // A chip whose use_number is 0 still counts as one, so NeededItem's number stays at least 1: 0
  // gives 1, 30 gives 30.
  for (const auto& chip : table("st_chip"))
    needed.push_back({number(chip, "config_id"), number(chip, "chip_type") == kPetChip ? kPetChipReward : kChipReward,
                      std::max<std::int64_t>(1, number(chip, "use_number"))});
  std::sort(needed.begin(), needed.end(), [](const NeededItem& a, const NeededItem& b) { return a.id < b.id; });
  return needed;
}

}  // namespace campaign
