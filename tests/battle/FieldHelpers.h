#pragma once

#include "app/Battle/BattleHeroesLayer.h"

#include "fight/BattleEnums.h"
#include "fight/HeroRecord.h"

#include <utility>

namespace battletest {

// A step loop that holds no further packs: a battlefield on its own, as the pack tests drive it.
class RecordingHost : public app::BattlePlaybackHost {
 public:
  void playUntilSkill(float) override {}
  std::pair<int, int> playNextData(float, int) override { return {0, 0}; }
  void skillFinished() override { ++finished; }
  double playbackSpeed() const override { return 1; }
  void shakeEffect(float) override { ++shakes; }
  int finished = 0;
  int shakes = 0;
};

inline fight::HeroRecord fighter(int id, double hp) {
  fight::HeroRecord record;
  record.id = id;
  record.hero_id = 60;
  record.attr[fight::HEROATTRTYPE::HP] = hp;
  return record;
}

}  // namespace battletest
