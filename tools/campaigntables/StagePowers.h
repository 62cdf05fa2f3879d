#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {
class TableStageBattles;
}

namespace campaign {

// The strength of the stages of a tables folder as the local server meets them: the summed side
// power of every enemy wave (TableStageBattles::stageWaves and sidePower).
class StagePowers {
 public:
  // Nothing (and the reason) when the folder's tables or the server's battle file cannot be loaded.
  static std::optional<StagePowers> load(const std::string& tablesFolder, const std::string& battlesFile,
                                          std::string* error);

  // The power of a stage; nothing for a stage without a row or whose waves cannot be built.
  std::optional<double> of(int stage) const;
  // The power of one monster group fought alone (a daily stage's); nothing when it cannot be built.
  std::optional<double> ofGroup(int group) const;
  // Every stage of st_tollgate with waves, by id.
  std::map<int, double> all() const;

  const devserver::TableStageBattles& battles() const { return *battles_; }

 private:
  std::shared_ptr<const devserver::TableStageBattles> battles_;
  std::vector<int> stages_;
};

}  // namespace campaign
