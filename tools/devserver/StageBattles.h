#pragma once

#include "fight/BattleTables.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Decides the stage battles the client starts, as the game server does: the player's team and
// each stage's enemy waves come from a battle data file, the outcome from the battle engine's
// server driver run on the seed handed to the client, which replays the same battle from it.
//
// Data file: {"our": {"heros": [...]}, "stages": [{"tollgate_id", "mode", "peer": [wave, ...],
// "rewards"?: [{"reward_type", "item_id", "number"}]}]},
// the fighter records being those of the engine's battle files.
class StageBattles {
 public:
  struct Reward {
    int reward_type = 0;
    std::int64_t item_id = 0;
    std::int64_t number = 0;
  };
  struct Stage {
    int mode = 1;
    nlohmann::json peer;  // the enemy waves, in order
    std::vector<Reward> rewards;  // granted with a won start
  };
  struct Outcome {
    int result = -1;         // the engine's result, -1 when the battle data was bad
    std::vector<int> stars;  // the star conditions met; empty for a lost battle
    std::vector<Reward> rewards;  // empty for a lost battle
    double damage = 0;  // dealt by the attackers, as the engine computes it
  };

  // Reads the engine's tables from `tablesFolder` and the battle data file; nothing (and the
  // reason in `error`) when either is missing or malformed.
  static std::optional<StageBattles> load(const std::string& tablesFolder, const std::string& battlesFile,
                                          std::string* error);

  const Stage* stage(int tollgateId) const;
  const nlohmann::json& ourTeam() const { return our_; }
  const fight::BattleTables& tables() const { return *tables_; }

  // The battle of a stage fought on `seed`; nothing for a stage the file does not list.
  std::optional<Outcome> decide(int tollgateId, std::int64_t seed) const;

 private:
  std::shared_ptr<fight::MemoryTables> tables_;
  nlohmann::json our_;
  std::map<int, Stage> stages_;
};

}  // namespace devserver
