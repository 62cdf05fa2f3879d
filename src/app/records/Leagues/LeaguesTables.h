#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One row of the league levels (st_guild), for levels 1 to N without gaps.
struct GuildLevelRow {
  int guild_level = 0;
  int max_member_number = 0;
  std::int64_t exp = 0;           // experience that fills the bar towards this level
  int max_progress = 0;           // the full donation bar
  int progress[4] = {0, 0, 0, 0};  // the donation chests' thresholds
  int reward[4] = {0, 0, 0, 0};    // the donation chests' reward ids
};

// One row of the league skills (st_guild_skill): a skill class at one level, level 0 included,
// listed by class and then by level.
struct GuildSkillRow {
  int config_id = 0;
  int skill_class = 0;
  int skill_level = 0;
  int guild_level = 0;  // the league level at which this skill level can be researched
  std::string skill_name;
  std::string skill_desc;
  // What raising the skill from this row's level to the next costs.
  std::int64_t gold = 0;
  std::int64_t donation = 0;        // personal contribution, to learn
  std::int64_t guild_donation = 0;  // league contribution, to research
};

// One reward of a league-war rank tier.
struct WarTierReward {
  int item_type = 0;
  std::int64_t item_id = 0;
  std::int64_t item_number = 0;
};

// One rank-reward tier of the league war (st_guild_fight_rank_reward): claimable once the
// week's best points reach `guild_rank`; up to four rewards (slots without an item id are empty).
struct WarRankTier {
  int config_id = 0;
  int guild_rank = 0;
  bool hasSlot[4] = {false, false, false, false};
  WarTierReward slot[4];
};

// The league tables, read once from the static data.
struct LeaguesTables {
  std::vector<GuildLevelRow> levels;  // levels[i] is level i + 1
  std::vector<GuildSkillRow> skills;  // in table order
  std::vector<WarRankTier> warTiers;  // in table order

  // The row of a league level; null outside the table.
  const GuildLevelRow* level(int guildLevel) const;
  // The member limit: 0 at level 0, the last row's above the table.
  int maxPeople(int guildLevel) const;
  // The experience bar towards the next level (at most level 10), 0 to 100; an empty bar when
  // that row is missing or asks for no experience.
  double expPercent(int guildLevel, std::int64_t exp) const;
  // The donation bar, 0 to 100, by the same rule.
  double progressPercent(int guildLevel, int progress) const;

  // The config id of a skill class at a level, 0 when there is none.
  int GetConfigId(int skillClass, int skillLevel) const;
  // The highest skill level the league's present level lets it research: the level of the
  // last row of the class whose league level is exactly `guildLevel`; 0 when none.
  int GetMaxLeaguesLevelUp(int skillClass, int guildLevel) const;
  const GuildSkillRow* skill(int configId) const;
  // The row after `configId`, or the table's last row when there is no row after it.
  const GuildSkillRow* nextSkill(int configId) const;
};

}  // namespace app
