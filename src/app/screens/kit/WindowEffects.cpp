/*
 * Scales a window in or out with an action sequence, holding the touch lock from the call until
 * the sequence's last step releases it.
 */
#include "app/screens/kit/WindowEffects.h"

#include "app/screens/kit/TouchLock.h"

#include "engine/action/Composites.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"

namespace app {
namespace {

constexpr float kEffectSeconds = 0.3f;

}  // namespace

void windowShowEff(engine::Node& effNode) {
  auto guard = TouchLock::shared().hold();
  // The tween only sets the end scale of 1, so the start has to be set here.
  effNode.setScale(0);
  effNode.runAction(engine::Sequence::create(
      engine::Ease::create(engine::EaseKind::BackOut, engine::ScaleTo::create(kEffectSeconds, 1.f)),
      engine::CallFunc::create([guard] { guard->release(); })));
}

void windowEffCloseToRemove(engine::Node& effNode, engine::NodePtr removeNode, std::function<void()> onComplete) {
  auto guard = TouchLock::shared().hold();
  // Held weakly so the action does not keep the node alive; if it is gone by the end, removal is
  // skipped.
  std::weak_ptr<engine::Node> toRemove = removeNode;
  effNode.runAction(engine::Sequence::create(
      engine::Ease::create(engine::EaseKind::BackIn, engine::ScaleTo::create(kEffectSeconds, 0.f)),
      engine::CallFunc::create([guard, toRemove, onComplete] {
        // Released first, so onComplete runs after this effect has given up its lock.
        guard->release();
        if (auto node = toRemove.lock()) node->removeFromParent();
        if (onComplete) onComplete();
      })));
}

}  // namespace app
