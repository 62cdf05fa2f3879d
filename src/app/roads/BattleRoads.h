#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class Node;
}

namespace app {

// Roads the battle screens take toward features built elsewhere (a feature not in the client
// yet logs once and the battle goes on without it).
namespace battle_road {
// The stage map reopens the dialog of the stage just fought, on that stage's chapter (taken
// after the map is entered): args StageOnMap.
inline constexpr std::string_view AutoOpenStage = "TollgateScene.autoOpen";
// The guild screen opens its stage list; no args.
inline constexpr std::string_view OpenGuildTollgate = "GuildScene.OpenGuildTollgate";
// The association home scene runs its war entry, as its war button does; no args.
inline constexpr std::string_view EnterGuildWar = "GuildScene.EnterGuildWar";
// Whether the chapter tower's challenge is over (answers bool; false when nobody answers).
inline constexpr std::string_view TowerChallengeOver = "Tower.isChallengOver";
// The full-screen presentation of a pet over the running scene: args PetPresentation; answers
// true when it opened (it then runs `closed` when the player taps it away).
inline constexpr std::string_view PetAppear = "PetAppearAniLayer";
}  // namespace battle_road

// The map view just entered and the stage fought: the battle scene still runs until the next
// frame, so the map is not the running scene yet.
struct StageOnMap {
  engine::Node* map = nullptr;
  int stage = 0;
};

struct PetPresentation {
  std::int64_t heroId = 0;  // the st_hero row shown
  std::function<void()> closed;
  bool fresh = false;  // a pet just gained: the dimmed backdrop and the draw sound
};

}  // namespace app
