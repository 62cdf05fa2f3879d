/*
 * Turns data files into keyed, read-only lookups. A table source maps a path to the file's text,
 * and sources can be stacked so that one overrides another. init() hands such a source and the
 * index plan to the table loader, then takes over the resulting indexes, tables and warnings in
 * one go. After that a lookup picks an index by field name and asks it for a row, while load()
 * hands out the whole table by file name. Lookups made before a successful init() find nothing
 * instead of failing.
 */
#include "app/records/DataCenter/ConfigData.h"

#include "app/records/DataCenter/TableReader.h"

#include <fstream>
#include <sstream>

namespace app {

// The folder string is moved into the returned callable, so the source stays valid after the
// caller's argument is gone. A file that cannot be opened gives nullopt, while an existing empty
// file gives an empty string; callers can tell the two apart.
TableSource folderSource(std::string folder) {
  return [folder = std::move(folder)](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(folder + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    // The length comes from seeking to the end and asking for the position. tellg() answers -1 on
    // failure, so the test for a size above zero skips both a failed seek and an empty file, and
    // content stays empty.
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size > 0) {
      // The reserve has to come before the resize: it leaves padding() spare bytes of capacity
      // behind the text, which the resize alone would not promise. The capacity survives when the
      // string is moved; a copy need not keep it.
      content.reserve(static_cast<std::size_t>(size) + TableReader::padding());  // read in place
      content.resize(static_cast<std::size_t>(size));
      // The stream still stands at the end after measuring, so without this seek the read would
      // deliver nothing.
      in.seekg(0);
      in.read(content.data(), size);
    }
    return content;
  };
}

// The order of the vector is the priority: put an overriding folder before the one it overrides.
// The sources are owned by the returned callable and are asked afresh for each path, so one table
// may come from the first layer and the next from the second.
TableSource layeredSource(std::vector<TableSource> sources) {
  return [sources = std::move(sources)](const std::string& path) -> std::optional<std::string> {
    // The test is on the optional, not on the text, so an empty file in an early layer counts as
    // found and hides a fuller one in a later layer.
    for (const auto& source : sources)
      if (auto content = source(path)) return content;
    // Reached when no layer has the file, and at once for an empty vector of sources.
    return std::nullopt;
  };
}

// The list is a function-local static: it is built on the first call, that construction is
// thread-safe by the language, and the returned reference stays valid between calls.
const std::vector<ConfigData::IndexPlan>& ConfigData::indexPlan() {
  using K = TableIndex::Kind;
  // An entry gives the field name used for lookups, the data file, the index kind and one or two
  // key columns; the second column is filled for DoubleKey and ListPerTypeAndId and empty
  // otherwise. Field and file may differ: "st_skill" reads "st_hero_skill". Several fields may
  // also share a file, as the three st_hero_combination entries do, to look the same rows up in
  // different ways. Keep field names unique, since the indexes are held in a map by that name, and
  // mind the order, which decides the error that is reported.
  static const std::vector<IndexPlan> plans = {
      {"st_equip", "st_equip", K::AsStored, "config_id", ""},
      {"st_battlepoint", "st_battlepoint", K::AsStored, "config_id", ""},
      {"st_const_data", "st_const_data", K::ByColumn, "key", ""},
      {"st_friend_cult", "st_friend_cult", K::ByColumn, "breakup_level", ""},
      {"st_chapter", "st_chapter", K::AsStored, "config_id", ""},
      {"st_hero", "st_hero", K::AsStored, "config_id", ""},
      {"st_hero_special", "st_hero_special", K::AsStored, "config_id", ""},
      {"st_lair", "st_lair", K::AsStored, "config_id", ""},
      {"st_monster", "st_monster", K::AsStored, "config_id", ""},
      {"st_monster_group", "st_monster_group", K::AsStored, "config_id", ""},
      {"st_player_level_config", "st_player_level_config", K::ByColumn, "level", ""},
      {"st_skill_state", "st_skill_state", K::AsStored, "config_id", ""},
      {"st_skill", "st_hero_skill", K::AsStored, "config_id", ""},
      {"st_tollgate", "st_tollgate", K::AsStored, "config_id", ""},
      {"st_buff", "st_buff", K::AsStored, "config_id", ""},
      {"st_player_name1", "st_player_name", K::ByColumn, "name1", ""},
      {"st_player_name2", "st_player_name", K::ByColumn, "name2", ""},
      {"st_player_name3", "st_player_name", K::ByColumn, "name3", ""},
      {"st_player_name4", "st_player_name", K::ByColumn, "name4", ""},
      {"st_prop", "st_prop", K::AsStored, "config_id", ""},
      {"st_morlball", "st_morlball", K::AsStored, "config_id", ""},
      {"st_chip", "st_chip", K::AsStored, "config_id", ""},
      {"st_mission", "st_mission", K::AsStored, "config_id", ""},
      {"st_story", "st_story", K::ByColumn, "story_id", ""},
      {"st_reward", "st_reward", K::ListPerKey, "reward_id", ""},
      {"st_reward_pool", "st_reward_pool", K::ListPerKey, "pool_id", ""},
      {"st_shop_group", "st_shop_group", K::AsStored, "config_id", ""},
      {"st_random_shop", "st_random_shop", K::AsStored, "config_id", ""},
      {"st_static_shop", "st_static_shop", K::AsStored, "config_id", ""},
      {"st_static_shopArray", "st_static_shop", K::ListPerKey, "shop_id", ""},
      {"st_guide", "st_guide", K::AsStored, "config_id", ""},
      {"st_treasure", "st_treasure", K::AsStored, "config_id", ""},
      {"st_monster_strike", "st_monster_strike", K::AsStored, "config_id", ""},
      {"st_pay", "st_pay", K::AsStored, "config_id", ""},
      {"st_guild", "st_guild", K::ByColumn, "guild_level", ""},
      {"st_guild_skill", "st_guild_skill", K::AsStored, "config_id", ""},
      {"st_guild_boss", "st_guild_boss", K::ByColumn, "config_id", ""},
      {"st_guild_reward", "st_guild_reward", K::ByColumn, "mark", ""},
      {"st_guild_battle_fort", "st_guild_battle_fort", K::ByColumn, "fort_id", ""},
      {"st_association_fight_route", "st_association_fight_route", K::ByColumn, "config_id", ""},
      {"st_drop_show", "st_drop_show", K::ListPerTypeAndId, "prop_type", "prop_id"},
      {"st_manhua_yuyin", "st_manhua_yuyin", K::AsStored, "config_id", ""},
      {"st_strike_reward", "st_strike_reward", K::AsStored, "config_id", ""},
      {"st_sign_in", "st_sign_in", K::AsStored, "config_id", ""},
      {"st_seven_days_active", "st_seven_days_active", K::AsStored, "config_id", ""},
      {"st_rank", "st_rank", K::ListPerKey, "RankClass", ""},
      {"st_treasure_refine", "st_treasure_refine", K::ByColumn, "refine_level", ""},
      {"st_fund", "st_fund", K::ByColumn, "level", ""},
      {"st_hero_cultivate", "st_hero_cultivate", K::ByColumn, "level", ""},
      {"st_equip_wakeup", "st_equip_wakeup", K::DoubleKey, "equip_type", "level"},
      {"st_equip_upgrade", "st_equip_upgrade", K::DoubleKey, "equip_type", "grade"},
      {"st_hero_combination", "st_hero_combination", K::DoubleKey, "group_seq", "group_id"},
      {"st_hero_combinationArray", "st_hero_combination", K::ListPerKey, "group_id", ""},
      {"st_hero_combinationArrayToType", "st_hero_combination", K::ListPerKey, "type", ""},
      {"st_decompose", "st_decompose", K::DoubleKey, "type", "aptitude"},
      {"st_hero_level_config", "st_hero_level_config", K::DoubleKey, "level", "aptitude"},
      {"st_hero_breakup", "st_hero_breakup", K::DoubleKey, "level", "aptitude"},
      {"st_morlball_uplevel", "st_morlball_uplevel", K::DoubleKey, "level", "aptitude"},
      {"st_morlball_wakeup", "st_morlball_wakeup", K::ByColumn, "level", ""},
      {"st_equip_enhance", "st_equip_enhance", K::ByColumn, "level", ""},
      {"st_hero_talent", "st_hero_talent", K::AsStored, "config_id", ""},
      {"st_enhance_master", "st_enhance_master", K::DoubleKey, "level", "enhance_type"},
      {"st_treasure_uplevel", "st_treasure_uplevel", K::DoubleKey, "level", "quality"},
      {"st_formation_active", "st_formation_active", K::ByColumn, "formation_id", ""},
      {"st_badge", "st_badge", K::ByColumn, "level", ""},
      {"st_reward_choice", "st_reward_choice", K::ListPerKey, "config_id", ""},
      {"st_newhand_content", "st_newhand_content", K::ListPerKey, "config_id", ""},
      {"st_daily_tollgate", "st_daily_tollgate", K::AsStored, "config_id", ""},
      {"st_treasure_reward", "st_treasure_reward", K::AsStored, "config_id", ""},
      {"st_lottery", "st_lottery", K::AsStored, "config_id", ""},
      {"st_shop_info", "st_shop_info", K::ByColumn, "shop_id", ""},
      {"st_buy_gold", "st_buy_gold", K::AsStored, "config_id", ""},
      {"st_mission_points_reward", "st_mission_points_reward", K::AsStored, "config_id", ""},
      {"st_vip_function", "st_vip_function", K::DoubleKey, "function_id", "vip_level"},
      {"st_vip_level_config", "st_vip_level_config", K::ByColumn, "vip_level", ""},
      {"st_fight_back", "st_fight_back", K::AsStored, "config_id", ""},
      {"st_tower_chapter", "st_tower_chapter", K::AsStored, "config_id", ""},
      {"st_tower", "st_tower", K::AsStored, "config_id", ""},
      {"st_tower_chapter_reward", "st_tower_chapter_reward", K::AsStored, "config_id", ""},
      {"st_strong", "st_strong", K::ByColumn, "player_level", ""},
      {"st_formation_recommend", "st_formation_recommend", K::ListPerKey, "career", ""},
      {"st_world_boss", "st_world_boss", K::ByColumn, "level", ""},
      {"st_level_pack", "st_level_pack", K::AsStored, "config_id", ""},
      {"st_helper", "st_helper", K::AsStored, "config_id", ""},
      {"st_handbook_reward", "st_handbook_reward", K::ByColumn, "rate", ""},
      {"st_title", "st_title", K::AsStored, "config_id", ""},
      {"st_head_icon_frame", "st_head_icon_frame", K::AsStored, "config_id", ""},
      {"st_activity", "st_activity", K::ByColumn, "type", ""},
      {"st_guild_fight_rank_reward", "st_guild_fight_rank_reward", K::AsStored, "config_id", ""},
      {"st_vip", "st_vip", K::ByColumn, "vip_level", ""},
      {"st_consume", "st_consume", K::DoubleKey, "type", "times"},
      {"st_master", "st_master", K::AsStored, "config_id", ""},
      {"st_master_star", "st_master_star", K::DoubleKey, "master_id", "star"},
      {"st_hero_star", "st_hero_star", K::ByColumn, "star", ""},
      {"st_advance", "st_advance", K::DoubleKey, "career", "level"},
      {"st_trainpos_price", "st_trainpos_price", K::AsStored, "config_id", ""},
      {"st_training_exp", "st_training_exp", K::ByColumn, "level", ""},
      {"st_explore", "st_explore", K::AsStored, "config_id", ""},
      {"st_hero_lottery", "st_hero_lottery", K::AsStored, "config_id", ""},
      {"st_limit_lottery", "st_limit_lottery", K::AsStored, "config_id", ""},
      {"st_learn", "st_learn", K::AsStored, "config_id", ""},
      {"st_runes", "st_runes", K::DoubleKey, "rune_id", "level"},
      {"st_hero_breach", "st_hero_breach", K::DoubleKey, "breach_level", "step"},
      {"st_treasure_growup", "st_treasure_growup", K::ByColumn, "level", ""},
      {"st_limit_gate", "st_limit_gate", K::ByColumn, "gate_type", ""},
      {"st_maze", "st_maze", K::AsStored, "config_id", ""},
      {"st_maze_shop", "st_maze_shop", K::AsStored, "config_id", ""},
      {"st_explore_chest", "st_explore_chest", K::ByColumn, "index", ""},
      {"st_timerift_reward", "st_timerift_reward", K::AsStored, "config_id", ""},
      {"st_tower_config", "st_tower_config", K::ByColumn, "name", ""},
      {"st_world_boss_reward", "st_world_boss_reward", K::AsStored, "config_id", ""},
      {"st_gold_reward", "st_gold_reward", K::AsStored, "config_id", ""},
      {"st_career_growup", "st_career_growup", K::DoubleKey, "career", "level"},
      {"st_natural_tree", "st_natural_tree", K::AsStored, "config_id", ""},
      {"st_hero_group", "st_hero_group", K::AsStored, "config_id", ""},
      {"st_smelt", "st_smelt", K::AsStored, "config_id", ""},
  };
  return plans;
}

// The alternative layout only changes the prefix handed to the loader, "dataEX/" instead of none.
// The worker count is read during this call, so setLoadWorkers() has to come first to have an
// effect.
LoadResult ConfigData::init(const TableSource& source, bool alternativeLayout) {
  // After one success a further call reports ok without touching the source, even if it is given
  // another source or layout. There is no reload through this method.
  if (initData_) return {};
  // Everything is built aside and taken over only when every table loaded, so a bad file
  // leaves the holder as it was.
  LoadedTables loaded = loadTables(indexPlan(), source, alternativeLayout ? "dataEX/" : "",
                                   loadWorkers_ ? loadWorkers_ : defaultTableWorkers());
  // Leaving here keeps initData_ false, so init() can be called again, for example with another
  // source.
  if (!loaded.error.empty()) return {false, std::move(loaded.error), std::move(loaded.refusedPath)};
  // Indexes, tables and warnings are replaced together, so the three come from the same run.
  indexes_ = std::move(loaded.indexes);
  tables_ = std::move(loaded.tables);
  warnings_ = std::move(loaded.warnings);
  initData_ = true;
  return {};
}

// The result refers either into indexes_ or to the shared empty index, so it must not outlive this
// holder. A reference obtained before init() for a planned field stays on the empty index and does
// not fill later; ask again after loading.
const TableIndex& ConfigData::index(std::string_view field) const {
  static const TableIndex kEmpty;
  auto it = indexes_.find(field);
  return it == indexes_.end() ? kEmpty : it->second;
}

// The key is the data file's name, not the field: the skill table is found under "st_hero_skill",
// not "st_skill". An unknown name, or a call before init(), gives a null pointer that the caller
// must check. The shared pointer keeps the table alive on its own.
std::shared_ptr<const Table> ConfigData::load(std::string_view file) const {
  auto it = tables_.find(file);
  return it == tables_.end() ? nullptr : it->second;
}

// The order of the arguments follows the key columns of the plan: for "st_equip_wakeup", a is the
// equip_type and b the level. Swapping them asks for a different row.
Row ConfigData::GetDoubleArray(std::string_view field, std::int64_t a, std::int64_t b) const {
  // Bond rows are found by their group and number, so a number beyond 999 cannot reach
  // another group's row through the folded key.
  if (field == "st_hero_combination") {
    // The list index is keyed by group_id, which is b, and the loop then matches group_seq against
    // a. For a = 2 and b = 15 it walks the rows of group 15 and returns the first whose group_seq
    // is 2. This relies on the "st_hero_combinationArray" entry staying in the plan.
    for (const Row& row : list("st_hero_combinationArray", b))
      if (row.integer("group_seq") == a) return row;
  }
  return index(field).findDouble(a, b);
}

}  // namespace app
