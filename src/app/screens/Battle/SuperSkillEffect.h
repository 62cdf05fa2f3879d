#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>

namespace app {

// The full-screen splash of a super skill: the skill's dark animation, the caster's model
// enlarged over it and the sky animation on top, gone with the end of the dark animation.
// The caller adds the node over the battle; `then` runs once the splash is over. Without a
// model (no pet id) the node leaves after 1/15 s.
class SuperSkillEffect {
 public:
  static constexpr const char* kArmature = "TX_bisha";
  static constexpr float kModelScale = 1.8f;
  static constexpr float kModelDrop = 150;
  static constexpr float kNoModelSeconds = 1.0f / 15;

  static std::shared_ptr<engine::Node> create(int heroId, int camp, std::function<void()> then);
};

}  // namespace app
