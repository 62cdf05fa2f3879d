#include "app/roads/BattleServices.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include "fight/BattleDataError.h"
#include "fight/json/BattleTablesJson.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

BattleServices& slot() {
  static BattleServices services;
  return services;
}

}  // namespace

BattleServices& BattleServices::current() { return slot(); }
void BattleServices::install(BattleServices services) { slot() = std::move(services); }

std::shared_ptr<const fight::BattleTables> loadBattleTables() {
  auto tables = std::make_shared<fight::MemoryTables>();
  using Adder = void (*)(const nlohmann::json&, fight::MemoryTables&);
  const std::pair<const char*, Adder> files[] = {{"res/data/st_hero_skill.json", fight::AddSkillRows},
                                                 {"res/data/st_buff.json", fight::AddBuffRows},
                                                 {"res/data/st_hero_special.json", fight::AddSpecialRows}};
  for (const auto& [file, add] : files) {
    auto text = engine::FileUtils::shared().readFile(file);
    if (!text) {
      engine::logError(std::string("battle tables: cannot read ") + file);
      return nullptr;
    }
    const nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    try {
      if (rows.is_discarded()) throw fight::BattleDataError(std::string(file) + " is not JSON");
      add(rows, *tables);
    } catch (const std::exception& e) {
      engine::logError(std::string("battle tables: ") + e.what());
      return nullptr;
    }
  }
  return tables;
}

}  // namespace app
