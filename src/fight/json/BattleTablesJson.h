#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fight/BattleTables.h"

namespace fight {

// Reads the engine's tables from a data folder: st_hero_skill.json, st_buff.json and
// st_hero_special.json. Each file is an array of row objects (or {"rows": [...]}) keyed by
// config_id; columns the engine does not read (names, descriptions) are ignored, a missing
// column keeps its default. A bad file throws BattleDataError naming the file and row.
void LoadBattleTables(const std::string& folder, MemoryTables& tables);

void AddSkillRows(const nlohmann::json& rows, MemoryTables& tables);
void AddBuffRows(const nlohmann::json& rows, MemoryTables& tables);
void AddSpecialRows(const nlohmann::json& rows, MemoryTables& tables);

}  // namespace fight
