/*
 * Puts one chest animation on a holder node and drives it through two states, the idle glow and
 * the opening. Both paths get the armature from the same lookup, which builds it on first use and
 * finds it by name afterwards, so a chest can glow and then open on one node.
 */
#include "app/Tollgate/ChestEffect.h"

#include "app/ModelLoader.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"

#include <memory>

namespace app {

namespace {
constexpr const char* kEffectName = "TX_baoxiang";
constexpr const char* kEffectFile = "TX/TX_baoxiang/TX_baoxiang.ExportJson";
constexpr const char* kGlow = "light";
constexpr const char* kArrows = "Layer_arrows";
}  // namespace

engine::ArmatureNode* ChestEffect::in(engine::Node& holder) {
  // The name set below is what makes this lookup hit; without it, each call would stack another
  // armature on the holder.
  if (auto* made = dynamic_cast<engine::ArmatureNode*>(holder.childByName(kEffectName))) return made;
  auto effect = ModelLoader::forClient().loadUITX(kEffectName, kEffectFile);
  if (!effect) return nullptr;
  effect->setName(kEffectName);
  effect->setPosition({holder.contentSize().width / 2, holder.contentSize().height / 2});
  holder.addChild(effect);
  return effect.get();
}

void ChestEffect::glow(engine::Node& holder) {
  engine::ArmatureNode* effect = in(holder);
  if (effect == nullptr) return;
  // Drops the listener of an earlier opening, so that the glow cannot trigger its callback.
  effect->animation().setMovementListener({});
  effect->animation().play(kGlow);
  if (engine::Bone* arrows = effect->bone(kArrows)) arrows->changeDisplay(-1);
}

void ChestEffect::open(engine::Node* holder, const std::string& movement, engine::Node& clock, std::function<void()> opened) {
  engine::ArmatureNode* effect = holder != nullptr ? in(*holder) : nullptr;
  if (effect == nullptr || !effect->animation().hasMovement(movement)) {
    // Without the effect or the movement there is no Complete event to wait for, so `clock` runs
    // the callback after a fixed delay instead.
    clock.runAction(engine::Sequence::create(engine::DelayTime::create(kOpenSeconds), engine::CallFunc::create(std::move(opened))));
    return;
  }
  holder->setVisible(true);
  // The opening runs `opened` once, also should the movement be played again later.
  auto pending = std::make_shared<std::function<void()>>(std::move(opened));
  effect->animation().setMovementListener([movement, pending](engine::MovementEventType type, const std::string& name) {
    if (type != engine::MovementEventType::Complete || name != movement || !*pending) return;
    // Emptied before the call, so a Complete raised from inside the callback finds nothing to run.
    auto done = std::move(*pending);
    *pending = nullptr;
    done();
  });
  effect->animation().play(movement, 0);
}

}  // namespace app
