/*
 * Turns the JSON text of a test battle into checked data and hands it to the stage records.
 * fromText() checks the document's shape before it reads any fighter and returns the first problem
 * found as text; handOver() then copies the result, so the same file can be handed over again.
 */
#include "app/views/TestReplayFile.h"

#include "app/Tollgate/StageRecords.h"

#include "fight/BattleDataError.h"
#include "fight/json/HeroRecordJson.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
constexpr int kManualFight = 1;
}

std::optional<TestReplayFile> TestReplayFile::fromText(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<TestReplayFile> {
    // The caller may pass null when it does not need the reason.
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions switched off, a syntax error yields a discarded value, which the next line
  // refuses.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return fail("not a JSON object");
  const auto seed = document.find("seed");
  // A seed of 12 passes, while 12.5, 12.0 and "12" are refused.
  if (seed == document.end() || !seed->is_number_integer()) return fail("seed: expected a whole number");
  const auto our = document.find("our");
  const auto peer = document.find("peer");
  if (our == document.end() || !our->is_array()) return fail("our: expected a list of fighters");
  if (peer == document.end() || !peer->is_array()) return fail("peer: expected a list of waves");
  const auto skills = document.find("use_skills");
  // The list is optional: leaving it out or writing null is accepted.
  if (skills != document.end() && !skills->is_null() && !skills->is_array()) return fail("use_skills: expected a list");
  TestReplayFile file;
  file.seed = seed->get<std::int64_t>();
  try {
    file.our = fight::HeroRecordsFromJson(*our);
    for (const auto& wave : *peer) {
      if (!wave.is_array()) return fail("peer: every wave must be a list of fighters");
      file.peer.push_back(fight::HeroRecordsFromJson(wave));
    }
  } catch (const fight::BattleDataError& bad) {
    return fail(bad.what());
  }
  // The battle scene reads the first fighter of each side.
  if (file.our.empty()) return fail("our: no fighter");
  // Only the first wave must have a fighter; a later one may be empty.
  if (file.peer.empty() || file.peer.front().empty()) return fail("peer: the first wave has no fighter");
  if (skills != document.end() && skills->is_array()) file.use_skills = skills->size();
  return file;
}

void TestReplayFile::handOver(StageRecords& stage) const {
  std::vector<CFightData::SideRecord> waves;
  for (const auto& wave : peer) waves.push_back({wave, {}});
  CFightData& fight = stage.fight;
  fight.setPvPData(seed, {our, {}}, std::move(waves), CFightData::kOrdinaryPk);
  fight.fight_type = kManualFight;
  fight.test_battle = true;
  stage.tollgate.current_tollgate_id = 0;
}

}  // namespace app
