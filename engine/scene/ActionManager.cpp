#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager& actionManager() {
  static ActionManager instance;
  return instance;
}

Action* ActionManager::run(Node* target, ActionPtr action) {
  if (!target || !action) return nullptr;
  Action* raw = action.get();
  action->start(target);
  entries_.push_back(Entry{target, std::move(action), false});
  return raw;
}

void ActionManager::finish(Entry& entry) {
  if (entry.dead) return;
  entry.dead = true;
  needsSweep_ = true;
  entry.action->stop();
}

void ActionManager::stop(Action* action) {
  for (auto& entry : entries_) {
    if (entry.action.get() == action) finish(entry);
  }
}

void ActionManager::stopAllFor(const Node* target) {
  for (auto& entry : entries_) {
    if (entry.target == target) finish(entry);
  }
}

void ActionManager::dropAllFor(const Node* target) {
  for (auto& entry : entries_) {
    if (entry.target == target) entry.dead = true, needsSweep_ = true;
  }
}

void ActionManager::stopByTag(const Node* target, int tag) {
  for (auto& entry : entries_) {
    if (entry.target == target && !entry.dead && entry.action->tag() == tag) {
      finish(entry);
      break;
    }
  }
}

Action* ActionManager::byTag(const Node* target, int tag) const {
  for (const auto& entry : entries_) {
    if (entry.target == target && !entry.dead && entry.action->tag() == tag) return entry.action.get();
  }
  return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.target == target && !e.dead; }));
}

void ActionManager::clear() {
  if (ticking_) {
    for (auto& entry : entries_) entry.dead = true;
    needsSweep_ = true;
  } else {
    entries_.clear();
  }
}

void ActionManager::tick(float dt) {
  sweep();  // stopped actions are dropped here, not one by one (a scene switch stops thousands)
  ticking_ = true;
  const std::size_t count = entries_.size();  // actions started during this tick wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || !entries_[i].target->isActive()) continue;
    // The step may remove the node from its parent (remove-self); keep it alive until the
    // action has finished with it.
    std::shared_ptr<Node> keepAlive = entries_[i].target->weak_from_this().lock();
    Action* action = entries_[i].action.get();
    action->step(dt);
    if (!entries_[i].dead && action->isDone()) finish(entries_[i]);
  }
  ticking_ = false;
  if (needsSweep_) sweep();
}

void ActionManager::sweep() {
  if (!needsSweep_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  needsSweep_ = false;
}

}  // namespace engine
