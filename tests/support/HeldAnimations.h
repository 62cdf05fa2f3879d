#pragma once

// What a popup shows may loop for as long as the popup stays: its title comes in as an animation
// and then glows (獲得獎勵 over a reward, the title of a growth popup), the chests it offers rock
// while closed. A picture holds such an animation at the first frame of the movement it plays, so
// that what the player reads and chooses is compared with its reference instead of masked, and
// lets it play on once the picture is taken.

#include "engine/anim/ArmatureNode.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace heldanimations {

// The names the popups' layouts give those animations: the titles, the tower's chests.
inline constexpr std::string_view kHeldNames[] = {"TX_word", "baoxiang"};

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
      effect->animation().gotoAndPause(0);
      held_.push_back(effect);
    }
    for (const auto& child : node.children()) hold(*child);
  }

  std::vector<engine::ArmatureNode*> held_;
};

}  // namespace heldanimations
