#pragma once

#include "app/roads/BattleRoads.h"

#include <cstdint>
#include <string>

namespace app {

class ConfigData;

// Where a battle of a kind returns to, and what the entered screen is asked to open.
struct ReturnPlace {
  enum class Then { Nothing, AutoOpenStage, OpenGuildTollgate, LeagueWarPage };
  std::string scene;
  Then then = Then::Nothing;
  int stage = 0;
  // The music of the way back: the stage map's after an ordinary battle, else the main theme.
  bool stageMusic = false;
  bool operator==(const ReturnPlace&) const = default;
};

// The kinds of battle that have a screen of their own return there; the stage battles go by
// their stage: the test bench, a guild stage, a world-boss stage, the stage map for main-line
// stages, the elite map for elite stages, home for a stage of any other kind or without a row.
struct ReturnQuestion {
  int pkType = 1;
  int stage = 0;
  bool testBench = false;
  bool towerChallengeOver = false;
};
ReturnPlace returnPlaceFor(const ReturnQuestion& question, const ConfigData& config);

}  // namespace app
