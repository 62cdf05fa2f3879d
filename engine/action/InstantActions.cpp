/*
 * Runs execute() once per start, when progress reaches 1; earlier updates do nothing, and ran_
 * blocks repeats until onStart() clears it.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

void InstantAction::update(float t) {
  if (ran_ || t < 1) return;
  // Set before execute(), so an update made from inside it cannot run it again.
  ran_ = true;
  execute();
}

void CallFunc::execute() {
  if (callback_) callback_();
}

void Show::execute() { target_->setVisible(true); }
void Hide::execute() { target_->setVisible(false); }
void RemoveSelf::execute() { target_->removeFromParent(cleanup_); }

}  // namespace engine
