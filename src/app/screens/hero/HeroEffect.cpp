/*
 * Controls how armature effects appear and end: hidden at rest, played and then hidden, or played
 * and left standing. Nodes that are null or not armatures are ignored.
 */
#include "app/screens/hero/HeroEffect.h"

#include "engine/anim/ArmatureNode.h"

namespace app::HeroEffect {

void rest(engine::Node* effect) {
  auto* armature = dynamic_cast<engine::ArmatureNode*>(effect);
  if (armature == nullptr) return;
  armature->animation().stop();
  armature->setVisible(false);
  // This listener is what makes playOnce hide the effect at the end; it stays set until
  // playAndStay clears it.
  armature->animation().setMovementListener([armature](engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::Complete) return;
    armature->animation().stop();
    armature->setVisible(false);
  });
}

void playOnce(engine::Node* effect, const std::string& movement) {
  // Stops a run still in progress and sets the hiding listener again, which playAndStay may have
  // removed.
  rest(effect);
  auto* armature = dynamic_cast<engine::ArmatureNode*>(effect);
  if (armature == nullptr) return;
  armature->setVisible(true);
  armature->animation().play(movement, 0);
}

void playAndStay(engine::Node* effect, const std::string& movement) {
  auto* armature = dynamic_cast<engine::ArmatureNode*>(effect);
  if (armature == nullptr) return;
  // Without clearing the listener left by rest, the effect would vanish on completion.
  armature->animation().setMovementListener({});
  armature->setVisible(true);
  armature->animation().play(movement, 0);
}

}  // namespace app::HeroEffect
