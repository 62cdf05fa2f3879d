#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace campaign {

// A table as its file keeps it: rows in order, columns in order.
using Rows = nlohmann::ordered_json;

// The campaign's generated tables, by name, written from the declared curve (tools/campaigntables/
// curve.json) and the tables of `tablesFolder`:
// - st_player_level_config's `exp`: the tutorial's levels as declared, every later level the
//   exp the curve's daily wins pay (level x 10 a win) between the days it gives the two levels;
// - for each chapter of the curve, its st_chapter, st_lair and st_tollgate rows and one monster
//   group per stage with its st_monster rows; the monsters' kinds are the fighting kinds of
//   st_hero whose skills st_hero_skill holds, their level the chapter's opening level plus the
//   stage's place, and their attribute bonus found so that the stage's side power, measured with
//   the local server's own TableStageBattles, meets the curve's figure for it;
// - each of those stages' st_reward lists (first_reward, normal_reward, seq_reward_1 and 2),
//   rising with the stage's place and paying the chips of the pet its lair shows and gear
//   (curve.json's stage_rewards); the chips and props no other table gives (ItemSources) are
//   spread over the first clears of the main stages from stage_rewards' gifts_from_chapter on;
// - the elite, trial and legend stages of curve.json's side_stages, by family: their st_tollgate,
//   st_lair and (elite) st_chapter rows, groups and monsters found as the main stages' are, and
//   their four lists rising with the stage's place in its family or lair;
// - the daily stages' groups (st_daily_tollgate's monst_group_id and monster_group), one a degree
//   (curve.json's daily_stages), found as the side stages' monsters are;
// - the fought groups of the other modes' stages (curve.json's group_stages: association, gold,
//   boss gates), their rows kept but for those columns;
// - st_trial_tower: the trial tower's floors, a group for the normal places and one for the
//   bosses of each and the gold and breakthrough stones its places, sweeps and boxes pay (curve.json's
//   trial_tower);
// - the chapter tower's monster floors' groups, the names of the kinds leading them and their
//   recommended powers (st_tower's value_1, monster_name and power_1..3, curve.json's chapter_tower).
// Rows of these tables that the curve does not own are kept as they are. Nothing (and the
// reason) when a table or the curve is malformed.
std::optional<std::map<std::string, Rows>> writeCampaign(const std::string& tablesFolder, const std::string& battlesFile,
                                                         const nlohmann::json& curve, std::string* error);

// Writes a table as the data folder keeps it: one row a line.
bool saveTable(const std::string& path, const Rows& rows, std::string* error);
// Reads a table file; nothing when it is not a list.
std::optional<Rows> readRows(const std::string& path);

}  // namespace campaign
