/*
 * Loads the engine's tables and a battle data file into one object, then decides stage battles
 * from it. `load` hands out an object only when everything was read and checked, so `decide` can
 * use the team and the waves without checking their outer shape again. Deciding changes nothing in
 * the object; the seed is the only input that varies between two battles of the same stage.
 */
#include "StageBattles.h"

#include "fight/BattleEnums.h"
#include "fight/json/BattleTablesJson.h"
#include "fight/json/RunBattleJson.h"

#include <fstream>

namespace devserver {

namespace {

// The local server has no star conditions of its own: a won battle meets all three.
std::vector<int> starsOf(int result) { return result == fight::FIGHTRESULT::WIN ? std::vector<int>{1, 2, 3} : std::vector<int>{}; }

// Always returns false, so a check can report and leave in one statement. A null `error` drops the
// text.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Fills `our` and `stages` as it goes, so after a failure they may be half filled; `load` then
// discards the whole object. It runs outside the `try` block of `load`, so types are tested before
// each `get`, which would throw on a wrong one.
bool readStages(const nlohmann::json& doc, nlohmann::json& our, std::map<int, StageBattles::Stage>& stages,
                std::string* error) {
  if (!doc.is_object() || !doc.contains("our") || !doc["our"].is_object() || !doc.contains("stages") ||
      !doc["stages"].is_array())
    return fail(error, "battle data needs an object \"our\" and a list \"stages\"");
  our = doc["our"];
  for (const auto& entry : doc["stages"]) {
    if (!entry.is_object() || !entry.contains("tollgate_id") || !entry["tollgate_id"].is_number_integer() ||
        !entry.contains("peer") || !entry["peer"].is_array() || entry["peer"].empty())
      return fail(error, "each stage needs an integer \"tollgate_id\" and a non-empty list \"peer\"");
    StageBattles::Stage stage;
    stage.peer = entry["peer"];
    // A stage without a mode keeps the default 1 of `Stage`.
    if (entry.contains("mode")) {
      if (!entry["mode"].is_number_integer()) return fail(error, "stage mode must be an integer");
      stage.mode = entry["mode"].get<int>();
    }
    if (entry.contains("rewards")) {
      if (!entry["rewards"].is_array()) return fail(error, "stage rewards must be a list");
      for (const auto& reward : entry["rewards"]) {
        // A missing field becomes a null value, which is not an integer, so one test covers both
        // absent and mistyped fields.
        if (!reward.is_object() || !reward.value("reward_type", nlohmann::json()).is_number_integer() ||
            !reward.value("item_id", nlohmann::json()).is_number_integer() ||
            !reward.value("number", nlohmann::json()).is_number_integer())
          return fail(error, "each stage reward needs integer \"reward_type\", \"item_id\" and \"number\"");
        stage.rewards.push_back({reward["reward_type"].get<int>(), reward["item_id"].get<std::int64_t>(),
                                 reward["number"].get<std::int64_t>()});
      }
    }
    // `emplace` never overwrites: a repeated id leaves the first stage in place and reports false
    // here.
    if (!stages.emplace(entry["tollgate_id"].get<int>(), std::move(stage)).second)
      return fail(error, "stage " + std::to_string(entry["tollgate_id"].get<int>()) + " is listed twice");
  }
  return true;
}

}  // namespace

std::optional<StageBattles> StageBattles::load(const std::string& tablesFolder, const std::string& battlesFile,
                                               std::string* error) {
  StageBattles battles;
  battles.tables_ = std::make_shared<fight::MemoryTables>();
  try {
    // The loader reports bad tables by throwing; the exception is turned into the error text so
    // that callers only have to check for an empty result.
    fight::LoadBattleTables(tablesFolder, *battles.tables_);
  } catch (const std::exception& e) {
    fail(error, std::string("battle tables: ") + e.what());
    return std::nullopt;
  }
  std::ifstream in(battlesFile);
  if (!in) {
    fail(error, "cannot read " + battlesFile);
    return std::nullopt;
  }
  // With exceptions switched off, bad text yields a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    fail(error, battlesFile + " is not JSON");
    return std::nullopt;
  }
  if (!readStages(doc, battles.our_, battles.stages_, error)) return std::nullopt;
  return battles;
}

// The pointer leads into `stages_`, so it must not be used after this object is gone.
const StageBattles::Stage* StageBattles::stage(int tollgateId) const {
  auto it = stages_.find(tollgateId);
  return it == stages_.end() ? nullptr : &it->second;
}

std::optional<StageBattles::Outcome> StageBattles::decide(int tollgateId, std::int64_t seed) const {
  const Stage* fought = stage(tollgateId);
  if (!fought) return std::nullopt;
  const fight::RunBattleResult run =
      fight::run_battle(*tables_, our_, fought->peer, fought->mode, seed, nullptr, nullptr);
  Outcome outcome{run.result, starsOf(run.result), {}};
  // Stars exist only for a win, so this one test keeps rewards away from every other result, bad
  // battle data included.
  if (!outcome.stars.empty()) outcome.rewards = fought->rewards;
  return outcome;
}

}  // namespace devserver
