/*
 * Answers questions about stages from the saved progress and the config tables, and fills the star
 * list and the replay fields of a record.
 */
#include "app/Tollgate/DyTollgate.h"

#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/Define.h"

namespace app {

int DyTollgate::getTollgateStarNum(int stage) const {
  auto it = tollgate_data.find(stage);
  return it == tollgate_data.end() ? 0 : static_cast<int>(it->second.star.size());
}

void DyTollgate::setcurrent_star(int n) {
  current_star.clear();
  // For n = 2 the list becomes {1, false}, {2, false}; for 0 or less it stays empty.
  for (int i = 1; i <= n; ++i) current_star.push_back({i, false});
}

void DyTollgate::ChangeFirstkill(int stage, const std::string& name, std::int64_t recordId) {
  // An existing record keeps its stars and counts; a new one starts from the defaults and needs
  // its id set.
  auto [it, added] = tollgate_data.try_emplace(stage);
  if (added) it->second.id = stage;
  it->second.replay_player_name = name;
  it->second.battle_record_id = recordId;
}

bool DyTollgate::isChapterFinallyCurTollgate(const ConfigData& config) const {
  Row stage = config.row("st_tollgate", current_tollgate_id);
  if (!stage) return false;
  // The stage row names its lair, and that lair's badge decides; a missing row at either step
  // gives false.
  Row lair = config.row("st_lair", stage.integer("lair"));
  return lair && lair.integer("badge") == 1;
}

bool DyTollgate::isGuildTollgate(const ConfigData& config, int stage) {
  Row row = config.row("st_tollgate", stage);
  if (!row) return false;
  const auto type = row.integer("tollgate_type");
  return type == static_cast<int>(Define::TollgateType::GuildWeek) || type == static_cast<int>(Define::TollgateType::GuildNormal) ||
         type == static_cast<int>(Define::TollgateType::GuildBoss);
}

}  // namespace app
