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
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->action = std::move(action);
  link(*entry);
  entry->slot = entries_.size();
  entries_.push_back(std::move(entry));
  return raw;
}

void ActionManager::link(Entry& entry) {
  Node& node = *entry.target;
  entry.previous = node.lastAction_;
  entry.next = nullptr;
  (node.lastAction_ ? node.lastAction_->next : node.firstAction_) = &entry;
  node.lastAction_ = &entry;
}

void ActionManager::unlink(Entry& entry) {
  Node& node = *entry.target;
  (entry.previous ? entry.previous->next : node.firstAction_) = entry.next;
  (entry.next ? entry.next->previous : node.lastAction_) = entry.previous;
  entry.previous = entry.next = nullptr;
}

void ActionManager::retire(Entry& entry, bool stop) {
  if (entry.dead) return;
  entry.dead = true;
  needsSweep_ = true;
  unlink(entry);
  if (stop) entry.action->stop();
  // Outside a step the entry goes at once, while it is still in the cache (leaving a scene stops
  // thousands); during a step it may be the one running, so the sweep takes it. Taken out of its
  // place first: destroying the action may destroy nodes, whose clean-up comes back here.
  if (!ticking_) {
    std::unique_ptr<Entry> gone = std::move(entries_[entry.slot]);
  }
}

ActionManager::Entry* ActionManager::firstOf(const Node* target) const {
  return target ? target->firstAction_ : nullptr;
}

void ActionManager::stop(Action* action) {
  if (!action) return;
  for (Entry* e = firstOf(action->target()); e; e = e->next) {
    if (e->action.get() == action) return finish(*e);
  }
  // An action that does not keep its target: look everywhere.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] && entries_[i]->action.get() == action) return finish(*entries_[i]);
  }
}

void ActionManager::stopAllFor(const Node* target) {
  for (Entry* e = firstOf(target); e;) {
    Entry* next = e->next;
    finish(*e);
    e = next;
  }
}

void ActionManager::dropAllFor(const Node* target) {
  for (Entry* e = firstOf(target); e;) {
    Entry* next = e->next;
    retire(*e, false);
    e = next;
  }
}

void ActionManager::stopByTag(const Node* target, int tag) {
  for (Entry* e = firstOf(target); e; e = e->next) {
    if (e->action->tag() == tag) return finish(*e);
  }
}

Action* ActionManager::byTag(const Node* target, int tag) const {
  for (Entry* e = firstOf(target); e; e = e->next) {
    if (e->action->tag() == tag) return e->action.get();
  }
  return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
  std::size_t count = 0;
  for (Entry* e = firstOf(target); e; e = e->next) ++count;
  return count;
}

std::vector<const Action*> ActionManager::actionsOf(const Node* target) const {
  std::vector<const Action*> actions;
  for (Entry* e = firstOf(target); e; e = e->next) actions.push_back(e->action.get());
  return actions;
}

std::vector<std::pair<const Node*, const Action*>> ActionManager::liveActions() const {
  std::vector<std::pair<const Node*, const Action*>> live;
  for (const auto& entry : entries_)
    if (entry && !entry->dead) live.emplace_back(entry->target, entry->action.get());
  return live;
}

void ActionManager::clear() {
  // By index: destroying an action may destroy nodes, whose clean-up comes back here.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]) retire(*entries_[i], false);
  }
  if (!ticking_) sweep();
}

void ActionManager::tick(float dt) {
  sweep();  // stopped actions are dropped here, not one by one (a scene switch stops thousands)
  ticking_ = true;
  const std::size_t count = entries_.size();  // actions started during this tick wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i]) continue;
    Entry& entry = *entries_[i];
    if (entry.dead || !entry.target->isActive()) continue;
    // The step may remove the node from its parent (remove-self); keep it alive until the
    // action has finished with it.
    std::shared_ptr<Node> keepAlive = entry.target->weak_from_this().lock();
    Action* action = entry.action.get();
    action->step(dt);
    if (!entry.dead && action->isDone()) finish(entry);
  }
  ticking_ = false;
  if (needsSweep_) sweep();
}

bool ActionManager::hasRunning() const {
  for (const auto& entry : entries_)
    if (entry && !entry->dead && entry->target->isActive()) return true;
  return false;
}

void ActionManager::sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // The dead are destroyed only once the list is whole again: destroying an action may destroy
  // nodes, whose clean-up retires more entries through their places.
  std::vector<std::unique_ptr<Entry>> dead;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Entry>& entry = entries_[i];
    if (!entry) continue;
    if (entry->dead) {
      dead.push_back(std::move(entry));
      continue;
    }
    if (i != kept) {
      entry->slot = kept;
      entries_[kept] = std::move(entry);
    }
    ++kept;
  }
  entries_.resize(kept);
}

}  // namespace engine
