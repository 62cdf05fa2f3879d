/*
 * Turns the text of a battle file into checked fighter records and puts them into the stage
 * records as a replay. fromText parses the JSON, and the helpers check one level each, from
 * document to side to fighter to number, passing down a path such as "peer[1].heros[0]" for the
 * messages. The first fault throws BadFile, which fromText catches and returns as no file plus the
 * reason. handOver then copies the parsed battle into the fight record and relies on the checks
 * made before.
 */
#include "app/application/views/TestReplayFile.h"

#include "app/records/Tollgate/StageRecords.h"

#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/Random.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace app {

namespace {

constexpr int kManualFight = 1;
using nlohmann::json;

struct BadFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An absent key and an explicit null count the same: both take the fallback, or fail when there is
// none. A value of another type is refused even with a fallback, so a level of "5" in quotes does
// not quietly become 1.
double number(const json& object, const char* key, const std::string& where, std::optional<double> fallback = {}) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (fallback) return *fallback;
    throw BadFile(where + "." + key + ": missing");
  }
  if (!it->is_number()) throw BadFile(where + "." + key + ": expected a number");
  return it->get<double>();
}

// The id of a skill given as [id, level]; 0 when absent.
int skillId(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return 0;
  // Only the first element is used: [120, 3] gives 120. An empty list is an error, unlike an
  // absent one.
  if (!it->is_array() || it->empty() || !(*it)[0].is_number_integer()) {
    throw BadFile(where + "." + key + ": expected [id, level]");
  }
  return (*it)[0].get<int>();
}

fight::HeroRecord fighter(const json& entry, const std::string& where) {
  if (!entry.is_object()) throw BadFile(where + ": expected a fighter");
  auto attrs = entry.find("attrs");
  // A longer list is accepted and the extra values are ignored.
  if (attrs == entry.end() || !attrs->is_array() || attrs->size() < fight::HEROATTRTYPE::COUNT) {
    throw BadFile(where + ".attrs: expected 34 numbers");
  }
  fight::HeroRecord record;
  // Kinds count from 1 and the list from 0, so kind 1 comes from element 0; the message below
  // gives the kind.
  for (int kind = 1; kind <= fight::HEROATTRTYPE::COUNT; ++kind) {
    const json& value = (*attrs)[kind - 1];
    if (!value.is_number()) throw BadFile(where + ".attrs[" + std::to_string(kind) + "]: expected a number");
    record.attr[kind] = value.get<double>();
  }
  const double position = number(entry, "id", where);
  // The range is tested before the cast, so the value always fits an int. 2.5 becomes 2, differs
  // and is refused. Positions starting at 1 leave 0 free to mean no boss.
  if (position < 1 || position > 6 || position != static_cast<int>(position)) {
    throw BadFile(where + ".id: expected a position from 1 to 6");
  }
  record.id = static_cast<int>(position);
  record.hero_id = static_cast<int>(number(entry, "hero_id", where));
  record.level = number(entry, "level", where, 1.0);
  record.cur_hp = number(entry, "cur_hp", where, 0.0);
  record.normal_skill = skillId(entry, "normal_skill", where);
  record.anger_skill = skillId(entry, "s_skill", where);
  record.morlball_skill = skillId(entry, "f_skill", where);
  return record;
}

// The seed as a number or as the text the engine's battle files may carry ("777"); the record
// keeps whole seeds, so a fraction is refused rather than cut.
std::int64_t seedOf(const json& document) {
  double seed = 0;
  auto it = document.find("seed");
  if (it != document.end() && it->is_string()) {
    try {
      seed = fight::Random::SeedFromText(it->get<std::string>());
    } catch (const fight::BattleDataError& bad) {
      throw BadFile(std::string("file.seed: ") + bad.what());
    }
  } else {
    seed = number(document, "seed", "file");
  }
  // Whole numbers up to 9.0e15 are exact in a double and fit 64 bits, so the cast below loses
  // nothing; 777.5 is refused.
  if (seed != std::floor(seed) || std::fabs(seed) > 9.0e15) throw BadFile("file.seed: expected a whole number");
  return static_cast<std::int64_t>(seed);
}

TestReplayFile::Side side(const json& object, const std::string& where) {
  if (!object.is_object()) throw BadFile(where + ": expected a side");
  auto heros = object.find("heros");
  if (heros == object.end() || !heros->is_array()) throw BadFile(where + ".heros: expected a list of fighters");
  TestReplayFile::Side result;
  for (std::size_t i = 0; i < heros->size(); ++i) {
    const std::string at = where + ".heros[" + std::to_string(i) + "]";
    result.heros.push_back(fighter((*heros)[i], at));
    // The first fighter with strips becomes the boss of the side; strips on later fighters are
    // ignored.
    if (const double strips = number((*heros)[i], "boss_hp_strip", at, 0.0); strips > 0 && result.bossPos == 0) {
      result.bossPos = *result.heros.back().id;
      result.bossStrips = static_cast<int>(strips);
    }
  }
  result.mode = static_cast<int>(number(object, "mode", where, 1.0));
  // The battle scene reads the first fighter of each side.
  if (result.heros.empty()) throw BadFile(where + ": no fighter");
  return result;
}

}  // namespace

std::optional<TestReplayFile> TestReplayFile::fromText(const std::string& text, std::string* error) {
  // With exceptions off, malformed text gives a discarded value and takes the same error path as a
  // wrong field.
  json document = json::parse(text, nullptr, false);
  TestReplayFile file;
  try {
    if (document.is_discarded() || !document.is_object()) throw BadFile("not a JSON object");
    file.seed = seedOf(document);
    // Tested first because operator[] on a non-const object would insert a null under a missing
    // key.
    if (!document.contains("our")) throw BadFile("file.our: missing");
    file.our = side(document["our"], "our");
    const json& peer = document.contains("peer") ? document["peer"] : json();
    if (!peer.is_array() || peer.empty()) throw BadFile("file.peer: expected a list of waves");
    for (std::size_t i = 0; i < peer.size(); ++i) file.peer.push_back(side(peer[i], "peer[" + std::to_string(i) + "]"));
    if (auto skills = document.find("use_skills"); skills != document.end() && !skills->is_null()) {
      if (!skills->is_array()) throw BadFile("file.use_skills: expected a list");
      for (std::size_t i = 0; i < skills->size(); ++i) {
        const std::string at = "use_skills[" + std::to_string(i) + "]";
        const json& use = (*skills)[i];
        if (!use.is_object()) throw BadFile(at + ": expected {scene, id, camp, count}");
        file.use_skills.push_back({static_cast<int>(number(use, "scene", at)), static_cast<int>(number(use, "id", at)),
                                   static_cast<int>(number(use, "camp", at)), static_cast<int>(number(use, "count", at))});
      }
    }
  } catch (const BadFile& bad) {
    if (error) *error = bad.what();
    return std::nullopt;
  }
  return file;
}

// peer must not be empty, since its first wave is read below; fromText guarantees that for the
// files it returns.
void TestReplayFile::handOver(StageRecords& stage) const {
  std::vector<CFightData::SideRecord> waves;
  for (const Side& wave : peer) {
    std::optional<CFightData::BossRecord> boss;
    if (wave.bossPos != 0) boss = CFightData::BossRecord{wave.mode, wave.bossPos, wave.bossStrips};
    waves.push_back({wave.heros, {}, boss});
  }
  CFightData& fight = stage.fight;
  fight.setPvPData(seed, {our.heros, {}}, std::move(waves), CFightData::kOrdinaryPk);
  fight.boss_pos = peer.front().bossPos;
  // This and the fields below are set after setPvPData, so that the call cannot overwrite them.
  fight.fight_type = kManualFight;
  fight.test_battle = true;
  fight.is_test_replay = true;
  fight.test_replay_skills = use_skills;
  stage.tollgate.current_tollgate_id = 0;
}

}  // namespace app
