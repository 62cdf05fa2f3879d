/*
 * Puts a skeleton-style interface over the armature: animation names go to the player's movements,
 * and the two listener setters wrap the caller's callbacks in the signatures the player expects.
 */
#include "engine/anim/SkeletonNode.h"

#include "engine/anim/AnimationCache.h"

namespace engine {

SkeletonNode::SkeletonNode(std::shared_ptr<const ArmatureData> data, float scale) : ArmatureNode(std::move(data), scale) {}

std::shared_ptr<SkeletonNode> SkeletonNode::create(const std::string& skeletonPath, const std::string&, float scale) {
  return std::make_shared<SkeletonNode>(AnimationCache::shared().skeletonOrStandIn(skeletonPath), scale);
}

std::shared_ptr<ArmatureNode> SkeletonNode::makeSibling() const { return std::make_shared<SkeletonNode>(data(), descriptionScale()); }

bool SkeletonNode::setAnimation(int, const std::string& name, bool loop) {
  const bool started = animation().play(name, loop ? 1 : 0);
  // Poses the bones at once, so the new animation shows without waiting for the next step.
  if (started) applyPose();
  return started;
}

void SkeletonNode::setCompleteListener(CompleteListener listener) {
  if (!listener) {
    animation().setMovementListener(nullptr);
    return;
  }
  animation().setMovementListener([listener = std::move(listener)](MovementEventType, const std::string& name) { listener(name); });
}

void SkeletonNode::setEventListener(EventListener listener) {
  if (!listener) {
    animation().setFrameListener(nullptr);
    return;
  }
  // The captured pointer stays valid because the player holding this callback is a member of the
  // same node. The animation name is read when the event fires, not when the listener is set.
  animation().setFrameListener([this, listener = std::move(listener)](const std::string&, const std::string& event, int) {
    listener(currentAnimation(), event);
  });
}

}  // namespace engine
