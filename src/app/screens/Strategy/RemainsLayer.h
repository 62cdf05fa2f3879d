#pragma once

#include "app/records/Strategy/RemainsData.h"
#include "app/screens/kit/UILayer.h"

#include <array>
#include <cstdint>
#include <random>

namespace app {

class RemainsData;

// The remains map over the strategy hub: the seven sites as cards on a band, the robs left
// today, the teams out, the countdown to the daily close at 21:00 (server time), the chest
// button and falling meteors. A tap on a site opens its detail; entered again while a site is
// selected (back from a rob), the map reopens that site's detail. A second `SExploreData`
// while the map is open refreshes it rather than stacking another.
class RemainsLayer : public UILayer {
 public:
  RemainsLayer();
  void onEnter() override;
  void onExit() override;

  void updateRemainsLayer();
  void tapSite(int site);
  bool closedForToday() const { return closed_; }
  std::int64_t secondsLeft() const { return left_; }
  int meteorsFalling() const;

 private:
  void tick();
  void meteorWave();
  RemainsData* remains() const;

  int level_ = 0;
  bool closed_ = false;
  std::int64_t left_ = 0;
  engine::TimerHandle countdown_{};
  engine::TimerHandle meteors_{};
  // The meteors' own draws, apart from the battle engine's seeded ones.
  std::mt19937 meteorDraws_;
};

}  // namespace app
