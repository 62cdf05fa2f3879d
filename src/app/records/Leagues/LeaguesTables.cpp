/*
 * Answers lookups on the loaded league tables. League levels are found by position, because
 * levels[i] holds level i + 1, while skills are found by scanning the rows in table order. The
 * returned row pointers point into the vectors, so they hold only while those vectors stay
 * unchanged.
 */
#include "app/records/Leagues/LeaguesTables.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kTopBarLevel = 10;
double percentOf(double part, double whole) {
  // A missing or zero target gives an empty bar instead of a division by zero.
  if (whole <= 0) return 0;
  return std::clamp(part / whole * 100.0, 0.0, 100.0);
}
}  // namespace

const GuildLevelRow* LeaguesTables::level(int guildLevel) const {
  if (guildLevel < 1 || guildLevel > static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(guildLevel - 1)];
}

int LeaguesTables::maxPeople(int guildLevel) const {
  if (guildLevel <= 0 || levels.empty()) return 0;
  if (guildLevel >= static_cast<int>(levels.size())) return levels.back().max_member_number;
  return levels[static_cast<std::size_t>(guildLevel - 1)].max_member_number;
}

double LeaguesTables::expPercent(int guildLevel, std::int64_t exp) const {
  // Each row stores the experience that leads to it, so level 3 is measured against row 4; from
  // level 10 on, row 10 is used.
  const GuildLevelRow* row = level(std::min(guildLevel + 1, kTopBarLevel));
  return row ? percentOf(static_cast<double>(exp), static_cast<double>(row->exp)) : 0;
}

double LeaguesTables::progressPercent(int guildLevel, int progress) const {
  const GuildLevelRow* row = level(guildLevel);
  return row ? percentOf(progress, row->max_progress) : 0;
}

int LeaguesTables::GetConfigId(int skillClass, int skillLevel) const {
  for (const auto& row : skills)
    if (row.skill_class == skillClass && row.skill_level == skillLevel) return row.config_id;
  return 0;
}

int LeaguesTables::GetMaxLeaguesLevelUp(int skillClass, int guildLevel) const {
  int cap = 0;
  // There is no early exit: a later match overwrites an earlier one, so the result is the highest
  // level only because rows of a class are listed by ascending level.
  for (const auto& row : skills)
    if (row.skill_class == skillClass && row.guild_level == guildLevel) cap = row.skill_level;
  return cap;
}

const GuildSkillRow* LeaguesTables::skill(int configId) const {
  for (const auto& row : skills)
    if (row.config_id == configId) return &row;
  return nullptr;
}

const GuildSkillRow* LeaguesTables::nextSkill(int configId) const {
  if (skills.empty()) return nullptr;
  // The id is compared with the row count: with 30 rows, an id of 29 or more goes straight to the
  // last row.
  if (configId + 1 >= static_cast<int>(skills.size())) return &skills.back();
  const GuildSkillRow* next = skill(configId + 1);
  // A gap in the ids also ends at the last row, so null comes back only for an empty table.
  return next ? next : &skills.back();
}

}  // namespace app
