#include "StagePowers.h"

#include "StageBattles.h"
#include "TableRows.h"
#include "TableStageBattles.h"

namespace campaign {

std::optional<StagePowers> StagePowers::load(const std::string& tablesFolder, const std::string& battlesFile,
                                             std::string* error) {
  auto engine = devserver::StageBattles::load(tablesFolder, battlesFile, error);
  if (!engine) return std::nullopt;
  auto battles = devserver::TableStageBattles::load(
      tablesFolder, std::make_shared<const devserver::StageBattles>(std::move(*engine)), error);
  if (!battles) return std::nullopt;
  StagePowers powers;
  powers.battles_ = std::move(battles);
  for (const auto& row : devserver::readTable(tablesFolder, "st_tollgate"))
    powers.stages_.push_back(static_cast<int>(devserver::number(row, "config_id")));
  return powers;
}

std::optional<double> StagePowers::of(int stage) const {
  const auto waves = battles_->stageWaves(stage);
  if (!waves || waves->empty()) return std::nullopt;
  double power = 0;
  for (const auto& wave : *waves) power += battles_->sidePower(wave);
  return power;
}

std::map<int, double> StagePowers::all() const {
  std::map<int, double> powers;
  for (const int stage : stages_)
    if (const auto power = of(stage)) powers[stage] = *power;
  return powers;
}

}  // namespace campaign
