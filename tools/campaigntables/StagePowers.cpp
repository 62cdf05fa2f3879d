/*
 * Loads the stage battles once and measures stages or single monster groups by summing the side
 * power of their waves, with one shared helper so both follow the same rule for missing waves.
 */
#include "StagePowers.h"

#include "StageBattles.h"
#include "TableRows.h"
#include "TableStageBattles.h"

namespace campaign {

std::optional<StagePowers> StagePowers::load(const std::string& tablesFolder, const std::string& battlesFile,
                                             std::string* error) {
  auto engine = devserver::StageBattles::load(tablesFolder, battlesFile, error);
  if (!engine) return std::nullopt;
  // The engine is moved into shared ownership here, so engine must not be used after this call.
  auto battles = devserver::TableStageBattles::load(
      tablesFolder, std::make_shared<const devserver::StageBattles>(std::move(*engine)), error);
  if (!battles) return std::nullopt;
  StagePowers powers;
  powers.battles_ = std::move(battles);
  for (const auto& row : devserver::readTable(tablesFolder, "st_tollgate"))
    powers.stages_.push_back(static_cast<int>(devserver::number(row, "config_id")));
  return powers;
}

namespace {

// The summed side power of the waves; nothing without a wave.
std::optional<double> summed(const devserver::TableStageBattles& battles,
                             const std::optional<devserver::TableStageBattles::Waves>& waves) {
  // No waves gives nothing, not 0, so all() can leave such a stage out; waves of 40 and 60 give
  // 100.
  if (!waves || waves->empty()) return std::nullopt;
  double power = 0;
  for (const auto& wave : *waves) power += battles.sidePower(wave);
  return power;
}

}  // namespace

std::optional<double> StagePowers::of(int stage) const { return summed(*battles_, battles_->stageWaves(stage)); }

std::optional<double> StagePowers::ofGroup(int group) const { return summed(*battles_, battles_->wavesOf({group})); }

std::map<int, double> StagePowers::all() const {
  std::map<int, double> powers;
  // Ids come in file order; the map sorts them, and a repeated id ends as one entry.
  for (const int stage : stages_)
    if (const auto power = of(stage)) powers[stage] = *power;
  return powers;
}

}  // namespace campaign
