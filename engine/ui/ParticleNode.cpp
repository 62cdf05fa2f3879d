/*
 * Tracks whether an effect is running with a single one-shot timer, and can remove the node from
 * its parent when that timer fires.
 */
#include "engine/ui/ParticleNode.h"

namespace engine {

ParticleNode::ParticleNode() { setAnchorPoint({0.5f, 0.5f}); }

ParticleNode::ParticleNode(std::string file, float duration) : ParticleNode() {
  file_ = std::move(file);
  duration_ = duration;
}

void ParticleNode::onEnter() {
  Node::onEnter();
  // active_ starts true, so a new node starts its timer on entering; after stopSystem or finish it
  // stays off until resetSystem.
  if (active_) resetSystem();
}

void ParticleNode::resetSystem() {
  active_ = true;
  // Drops the earlier timer, so a restart counts the full duration again.
  unschedule(timer_);
  timer_ = {};
  if (duration_ >= 0.0f) timer_ = scheduleOnce([this](float) { finish(); }, duration_);
}

void ParticleNode::stopSystem() {
  unschedule(timer_);
  timer_ = {};
  active_ = false;
}

void ParticleNode::finish() {
  timer_ = {};
  active_ = false;
  if (autoRemove_) removeFromParent();
}

}  // namespace engine
