/*
 * Prices a treasure's growth and picks its fodder, reading everything through the data model and
 * writing only to the places handed to autoAdd. nextNeedExp prices one level, addLevels spends a
 * pool of exp on such prices, and shownGain trims the result to the cap. autoAdd joins the two
 * halves: it takes autoAddCandidates in order and asks addLevels before each placement whether the
 * meal is already enough.
 */
#include "app/records/Strengthen/TreasureLevelUpRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kExpTreasure = 0;
constexpr int kNormalQualityCap = 3;
constexpr int kPurpleQuality = 4;
}  // namespace

// The row of `level + 1` holds the price of reaching it, so level 10 reads row 11. From level 84
// on the index stays at 85.
double TreasureLevelUpRules::nextNeedExp(const TreasureRecord& treasure, int level) const {
  const ConfigData& config = model_.config();
  const auto quality = config.row("st_treasure", treasure.treasure_id).integer("quality");
  return config.GetDoubleArray("st_treasure_uplevel", std::min(level + 1, kCap), quality).num("exp");
}

// Buys levels one at a time. With 50 own exp, 250 fodder exp and prices 100, 150 and 200, the pool
// runs 300, 200, 50 and the gain is 2. Past the cap the same price repeats, so the result can
// exceed the levels left.
int TreasureLevelUpRules::addLevels(const TreasureRecord& treasure, double fodderExp) const {
  double pool = fodderExp + static_cast<double>(treasure.exp);
  int gained = 0;
  // A missing row asks nothing; it must not count as endless free levels.
  for (double need = nextNeedExp(treasure, treasure.level); need > 0 && pool >= need;
       need = nextNeedExp(treasure, treasure.level + gained)) {
    ++gained;
    pool -= need;
  }
  return gained;
}

int TreasureLevelUpRules::shownGain(const TreasureRecord& treasure, double fodderExp) const {
  // At level 83 a gain of 6 is shown as 2. The inner max keeps the upper bound from falling below
  // 0, which std::clamp does not allow.
  return std::clamp(addLevels(treasure, fodderExp), 0, std::max(0, kCap - treasure.level));
}

double TreasureLevelUpRules::fodderExp(const Places& places) const {
  double sum = 0;
  for (std::int64_t id : places)
    if (id != 0) sum += model_.treasureData().getdataExp(id);
  return sum;
}

std::vector<std::int64_t> TreasureLevelUpRules::autoAddCandidates(std::int64_t subjectId) const {
  const ConfigData& config = model_.config();
  // Without the constant the threshold is 0, so quality 4 is let in from player level 0.
  const int purpleLevel = constInteger(config, "zisebaoju").value_or(0);
  const int qualityCap = model_.roleData().player_info().level >= purpleLevel ? kPurpleQuality : kNormalQualityCap;
  struct Candidate {
    std::int64_t id, quality, type, configId;
  };
  std::vector<Candidate> found;
  for (const auto& [id, record] : model_.treasureData().state().data) {
    if (id == subjectId || record.position != 0 || record.refine_level >= 1) continue;
    const Row row = config.row("st_treasure", record.treasure_id);
    const auto type = row.integer("type"), quality = row.integer("quality");
    if (type == kExpTreasure || quality <= qualityCap) found.push_back({id, quality, type, record.treasure_id});
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.quality != b.quality) return a.quality > b.quality;
    if (a.type != b.type) return a.type < b.type;
    return a.configId < b.configId;
  });
  std::vector<std::int64_t> ids;
  for (const Candidate& c : found) ids.push_back(c.id);
  return ids;
}

std::vector<std::int64_t> TreasureLevelUpRules::pickerCandidates(std::int64_t subjectId) const {
  const ConfigData& config = model_.config();
  std::vector<std::pair<std::int64_t, std::int64_t>> ranked;
  for (const auto& [id, record] : model_.treasureData().state().data)
    if (id != subjectId && record.position == 0 && record.refine_level < 1)
      ranked.emplace_back(config.row("st_treasure", record.treasure_id).integer("rank"), id);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::int64_t> ids;
  for (const auto& [rank, id] : ranked) ids.push_back(id);
  return ids;
}

bool TreasureLevelUpRules::autoAdd(std::int64_t subjectId, Places& places) const {
  const TreasureRecord* subject = model_.treasureData().getItem(subjectId);
  if (!subject) return false;
  const std::vector<std::int64_t> candidates = autoAddCandidates(subjectId);
  bool found = false;
  for (std::int64_t& place : places) {
    if (place != 0) continue;
    // Places filled earlier in this loop are searched too, so one treasure is not placed twice.
    const auto next = std::find_if(candidates.begin(), candidates.end(),
                                   [&](std::int64_t id) { return std::find(places.begin(), places.end(), id) == places.end(); });
    if (next == candidates.end()) break;
    found = true;
    // The candidate already counts as found here, so a meal that reaches the cap returns true and
    // leaves the place empty.
    if (subject->level + addLevels(*subject, fodderExp(places)) >= kCap) continue;
    place = *next;
  }
  return found;
}

}  // namespace app
