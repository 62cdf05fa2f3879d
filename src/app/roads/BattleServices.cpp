/*
 * Keeps the one set of services the battle screens share and builds the skill, buff and trait
 * tables. The set lives in a function-local static, so it exists from the first use; install
 * overwrites it in place, and references from current() then see the new values. Loading reads
 * three JSON files into one table object and hands it out only when all three were accepted.
 */
#include "app/roads/BattleServices.h"

#include "app/base/PackagedFiles.h"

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
  const auto& files = engine::FileUtils::shared();
  std::shared_ptr<fight::MemoryTables> tables;
  using Adder = void (*)(const nlohmann::json&, fight::MemoryTables&);
  const std::pair<const char*, Adder> parts[] = {{"res/data/st_hero_skill.json", fight::AddSkillRows},
                                                 {"res/data/st_buff.json", fight::AddBuffRows},
                                                 {"res/data/st_hero_special.json", fight::AddSpecialRows}};
  // A downloaded table the battles refuse is read again from the package, as the other tables.
  const auto refused = PackagedFiles(files, downloadRootOf(files)).loadFallingBackToPackage(
      "battle tables", [&](const PackagedFiles::Reader& read) -> std::optional<PackagedFiles::Refusal> {
        // Fresh tables for each attempt, so rows added before a refusal never mix with those of
        // the next reading.
        tables = std::make_shared<fight::MemoryTables>();
        for (const auto& [file, add] : parts) {
          auto text = read(file);
          if (!text) return PackagedFiles::Refusal{"", std::string("cannot read ") + file};
          // Parsing without exceptions yields a discarded value for bad text; the throw below
          // sends it down the same path as rows the adders reject.
          const nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
          try {
            if (rows.is_discarded()) throw fight::BattleDataError(std::string(file) + " is not JSON");
            add(rows, *tables);
          } catch (const std::exception& e) {
            return PackagedFiles::Refusal{file, e.what()};
          }
        }
        return std::nullopt;
      });
  if (!refused) return tables;
  engine::logError("battle tables: " + refused->why);
  return nullptr;
}

}  // namespace app
