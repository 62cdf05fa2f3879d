#pragma once

// What a popup shows may loop for as long as the popup stays: its title comes in as an animation
// and then glows (獲得獎勵 over a reward, the title of a growth popup), the chests it offers rock
// while closed or burn in their colour's fire. A picture holds such an animation still: a loop at
// the frame it shows most of itself in, a movement played once (a title still coming in) at its
// last, as it stands when it has finished; so that what the player reads and chooses is compared
// with its reference instead of masked. It plays on once the picture is taken.

#include "engine/anim/ArmatureNode.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace heldanimations {

// The names the popups' layouts give those animations: the titles, the tower's chests, the fire
// of the remains' chests.
inline constexpr std::string_view kHeldNames[] = {"TX_word", "baoxiang", "TX_remains_fire"};

inline bool heldForPictures(const engine::Node& node) {
  return std::find(std::begin(kHeldNames), std::end(kHeldNames), node.name()) != std::end(kHeldNames);
}

class HeldAnimations {
 public:
  explicit HeldAnimations(engine::Node* root) {
    if (root != nullptr) hold(*root);
  }
  ~HeldAnimations() {
    for (engine::ArmatureNode* held : held_) held->animation().resume();
  }
  HeldAnimations(const HeldAnimations&) = delete;
  HeldAnimations& operator=(const HeldAnimations&) = delete;

  std::size_t count() const { return held_.size(); }

 private:
  void hold(engine::Node& node) {
    if (!node.isVisible()) return;
    if (auto* effect = dynamic_cast<engine::ArmatureNode*>(&node);
        effect != nullptr && heldForPictures(node) && effect->animation().isPlaying()) {
      engine::AnimationPlayer& player = effect->animation();
      const engine::MovementData* movement = player.data().movement(player.currentMovement());
      player.gotoAndPause(movement == nullptr || movement->loop ? fullestFrame(*effect) : player.frameCount() - 1);
      held_.push_back(effect);
    }
    for (const auto& child : node.children()) hold(*child);
  }

  // The frame of its loop where the animation shows most of itself (its parts at their most
  // opaque): a glowing title read whole, not faded between two glows.
  static int fullestFrame(engine::ArmatureNode& effect) {
    engine::AnimationPlayer& player = effect.animation();
    int best = 0;
    long shownBest = -1;
    for (int frame = 0; frame < player.frameCount(); ++frame) {
      player.gotoAndPause(frame);
      const long shown = shownOpacity(effect, 255);
      if (shown > shownBest) best = frame, shownBest = shown;
    }
    return best;
  }
  // The opacities the node and its shown parts are drawn with, added up.
  static long shownOpacity(const engine::Node& node, int inherited) {
    const int own = inherited * node.opacity() / 255;
    long sum = own;
    for (const auto& child : node.children())
      if (child->isVisible()) sum += shownOpacity(*child, own);
    return sum;
  }

  std::vector<engine::ArmatureNode*> held_;
};

}  // namespace heldanimations
