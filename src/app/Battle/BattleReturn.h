#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class ConfigData;

// Roads the return from a battle takes into the screen it enters (taken after the screen is
// entered; a screen that does not offer them yet logs once).
namespace battle_road {
// The stage map reopens the dialog of the stage just fought: args int stage id.
inline constexpr std::string_view AutoOpenStage = "TollgateScene.autoOpen";
// The guild screen opens its stage list; no args.
inline constexpr std::string_view OpenGuildTollgate = "GuildScene.OpenGuildTollgate";
// Whether the chapter tower's challenge is over (answers bool; false when nobody answers).
inline constexpr std::string_view TowerChallengeOver = "Tower.isChallengOver";
}  // namespace battle_road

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
