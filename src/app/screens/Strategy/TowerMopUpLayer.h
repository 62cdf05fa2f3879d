#pragma once

#include "app/records/Strategy/TrialTowerData.h"
#include "app/screens/kit/UILayer.h"

#include <optional>

namespace app {

// The trial tower's sweep: one tick every 0.2 s counts the places up from the climb, a request
// goes out at the first tick and at the first place of each floor (the tower screen takes the
// replies; a refused one shows its code there and the ticks go on), and at the last place of
// the last floor the best climb allows, the popup leaves and fires TowerMopUpComplete.
class TowerMopUpLayer : public UILayer {
 public:
  static constexpr float kTick = 0.2f;

  TowerMopUpLayer();
  void onEnter() override;
  void onExit() override;

  void tick();
  int position() const { return run_ ? run_->position() : 0; }
  int requests() const { return requests_; }

 private:
  std::optional<trial_tower::SweepRun> run_;
  int cycle_ = 3;  // the cycling text (lines 1 to 3) starts at its third line
  int requests_ = 0;
  engine::TimerHandle timer_{};
};

}  // namespace app
