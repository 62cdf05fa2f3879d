/*
 * Plays the chest effect inside a holder node. Both the glow and the opening work on the one
 * effect that in() returns for that holder, so the later call decides what it shows.
 */
#include "app/screens/kit/ChestEffect.h"

#include "app/screens/kit/ModelLoader.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"

namespace app {

namespace {
constexpr const char* kChestEffectName = "TX_baoxiang";
constexpr const char* kChestEffectFile = "TX/TX_baoxiang/TX_baoxiang.ExportJson";
constexpr const char* kGlow = "light";
constexpr const char* kArrows = "Layer_arrows";
}  // namespace

engine::ArmatureNode* ChestEffect::in(engine::Node& holder) {
  return ModelLoader::effectInside(holder, kChestEffectName, kChestEffectFile);
}

void ChestEffect::glow(engine::Node& holder) {
  engine::ArmatureNode* effect = in(holder);
  if (effect == nullptr) return;
  // Cleared before playing, so a listener left from an earlier movement is not called for the
  // glow.
  effect->animation().setMovementListener({});
  effect->animation().play(kGlow);
  if (engine::Bone* arrows = effect->bone(kArrows)) arrows->changeDisplay(-1);
}

void ChestEffect::open(engine::Node* holder, const std::string& movement, engine::Node& clock, std::function<void()> opened) {
  engine::ArmatureNode* effect = holder != nullptr ? in(*holder) : nullptr;
  // The holder is shown only when there is something to play; otherwise its visibility stays as it
  // was and playOnce still runs the callback.
  if (effect != nullptr && effect->animation().hasMovement(movement)) holder->setVisible(true);
  ModelLoader::playOnce(effect, movement, clock, kOpenSeconds, std::move(opened));
}

}  // namespace app
