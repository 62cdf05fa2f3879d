#pragma once

#include <functional>
#include <string>

namespace engine {
class ArmatureNode;
class Node;
}  // namespace engine

namespace app {

// The chest animation of the campaign map's star chests and stage chests: an effect put once
// into the chest's animation node, glowing while the chest can be claimed and playing its
// opening movement once when it is claimed. Without the effect's file the opening lasts its
// usual time all the same, so the claim that follows it is never lost.
class ChestEffect {
 public:
  static constexpr float kOpenSeconds = 0.5f;

  // The effect inside `holder` (made on first use); null when its file is missing.
  static engine::ArmatureNode* in(engine::Node& holder);
  // The looping glow of a claimable chest, its arrows hidden.
  static void glow(engine::Node& holder);
  // Plays `movement` once in `holder` and runs `opened` when it completes; without a holder, the
  // effect or that movement, `opened` runs after kOpenSeconds on `clock`'s timeline.
  static void open(engine::Node* holder, const std::string& movement, engine::Node& clock, std::function<void()> opened);
};

}  // namespace app
