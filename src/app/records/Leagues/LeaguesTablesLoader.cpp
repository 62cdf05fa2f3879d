/*
 * Copies three static tables into plain structs that no longer need the config data for lookups.
 * League levels are fetched one by one by key, while skills and war tiers are read by row index so
 * that their table order survives. That order matters later: the skill lookups in LeaguesTables
 * take the last match or the last row as their answer.
 */
#include "app/records/Leagues/LeaguesTablesLoader.h"

#include "app/records/DataCenter/ConfigData.h"

#include <string>

namespace app {

LeaguesTables loadLeaguesTables(const ConfigData& config) {
  LeaguesTables tables;
  // Levels run from 1 without gaps; the first missing level ends the table.
  for (int level = 1;; ++level) {
    const Row row = config.row("st_guild", level);
    // A gap would shift every later level by one position, since lookups use levels[level - 1];
    // stopping here keeps position and level in step.
    if (!row) break;
    GuildLevelRow out;
    out.guild_level = level;
    out.max_member_number = row.whole("max_member_number");
    out.exp = row.integer("exp");
    out.max_progress = row.whole("max_progress");
    for (int k = 0; k < 4; ++k) {
      // Columns are numbered from 1 and the arrays from 0, so progress[0] comes from "progress_1".
      out.progress[k] = row.whole("progress_" + std::to_string(k + 1));
      // A reward id may be stored as text.
      const std::string reward = row.text("reward_" + std::to_string(k + 1));
      // Text that does not start with a number also becomes 0 through atoi.
      out.reward[k] = reward.empty() ? 0 : std::atoi(reward.c_str());
    }
    tables.levels.push_back(out);
  }
  const TableIndex& skills = config.index("st_guild_skill");
  // When the table is absent the skill list stays empty, and the lookups then answer 0 or null.
  if (const Table* table = skills.table())
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
      const Row row(table, i);
      GuildSkillRow out;
      out.config_id = row.whole("config_id");
      out.skill_class = row.whole("skill_class");
      out.skill_level = row.whole("skill_level");
      out.guild_level = row.whole("guild_level");
      out.skill_name = row.text("skill_name");
      out.skill_desc = row.text("skill_desc");
      out.gold = row.integer("gold");
      out.donation = row.integer("donation");
      out.guild_donation = row.integer("guild_donation");
      tables.skills.push_back(out);
    }
  const TableIndex& tiers = config.index("st_guild_fight_rank_reward");
  if (const Table* table = tiers.table())
    for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
      const Row row(table, i);
      WarRankTier out;
      out.config_id = row.whole("config_id");
      out.guild_rank = row.whole("guild_rank");
      for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        // Whether the slot is used is recorded apart from its values, so an absent item id can be
        // told from a stored 0.
        out.hasSlot[k] = row.has("item_id" + n);
        out.slot[k] = {row.whole("item_type" + n), row.integer("item_id" + n),
                       row.integer("item_number" + n)};
      }
      tables.warTiers.push_back(out);
    }
  return tables;
}

}  // namespace app
