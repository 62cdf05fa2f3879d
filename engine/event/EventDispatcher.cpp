/*
 * Keeps listeners in one list and hands each event to a sorted snapshot of those that fit it.
 * Touches carry state between events: a listener that accepts the beginning is recorded in
 * claims_, and later phases go by that record instead of a new sort. Handlers may add, remove or
 * dispatch again, so removal only marks a listener while dispatching_ is above zero, and sweep
 * frees it once the outermost dispatch is done.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace engine {

// One record serves all kinds; only the handlers that belong to its kind are filled in.
struct EventDispatcher::Listener {
  std::uint64_t id = 0;
  Kind kind = Kind::Touch;
  bool nodeBound = false;
  int priority = 0;
  Node* node = nullptr;
  // Tells whether node may still be dereferenced, since the raw pointer does not keep the node
  // alive. Check nodeGone() before using node.
  std::weak_ptr<Node> nodeAlive;
  TouchHandlers touch;
  KeyHandlers key;
  std::string customName;
  std::function<void(const CustomEvent&)> custom;
  std::function<void(AppEvent)> app;
  bool enabled = true;
  bool dead = false;

  bool nodeGone() const { return nodeBound && nodeAlive.expired(); }
};

EventDispatcher& eventDispatcher() {
  static EventDispatcher instance;
  return instance;
}

// --- registration

ListenerRegistration& ListenerRegistration::operator=(ListenerRegistration&& o) noexcept {
  // Without this test a self-move would unregister the listener in reset().
  if (this != &o) {
    reset();
    owner_ = o.owner_;
    id_ = o.id_;
    // Id 0 means no registration, as ids start at 1; the moved-from object's destructor then
    // removes nothing.
    o.id_ = 0;
  }
  return *this;
}

void ListenerRegistration::reset() {
  // owner_ is a plain pointer, so the dispatcher has to outlive its registrations.
  if (id_ && owner_) owner_->remove(id_);
  id_ = 0;
}

bool ListenerRegistration::active() const { return id_ && owner_ && owner_->find(id_); }

void ListenerRegistration::setSwallow(bool on) {
  if (auto* l = id_ && owner_ ? owner_->find(id_) : nullptr) l->touch.swallow = on;
}

void ListenerRegistration::setEnabled(bool on) {
  if (auto* l = id_ && owner_ ? owner_->find(id_) : nullptr) l->enabled = on;
}

ListenerRegistration EventDispatcher::add(std::unique_ptr<Listener> listener) {
  // Ids only grow, which lets ordered() use them as registration order.
  listener->id = nextId_++;
  std::uint64_t id = listener->id;
  listeners_.push_back(std::move(listener));
  return ListenerRegistration(this, id);
}

ListenerRegistration EventDispatcher::addTouch(Node& node, TouchHandlers handlers) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::Touch;
  l->nodeBound = true;
  l->node = &node;
  // The node must already be held by a shared_ptr. Inside its constructor weak_from_this() is
  // empty, and the listener would count as gone from the start.
  l->nodeAlive = node.weak_from_this();
  l->touch = std::move(handlers);
  return add(std::move(l));
}

ListenerRegistration EventDispatcher::addTouch(int fixedPriority, TouchHandlers handlers) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::Touch;
  l->priority = fixedPriority;
  l->touch = std::move(handlers);
  return add(std::move(l));
}

ListenerRegistration EventDispatcher::addKey(Node& node, KeyHandlers handlers) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::Key;
  l->nodeBound = true;
  l->node = &node;
  l->nodeAlive = node.weak_from_this();
  l->key = std::move(handlers);
  return add(std::move(l));
}

ListenerRegistration EventDispatcher::addKey(int fixedPriority, KeyHandlers handlers) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::Key;
  l->priority = fixedPriority;
  l->key = std::move(handlers);
  return add(std::move(l));
}

ListenerRegistration EventDispatcher::addCustom(std::string name, std::function<void(const CustomEvent&)> handler,
                                                int priority) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::Custom;
  l->priority = priority;
  l->customName = std::move(name);
  l->custom = std::move(handler);
  return add(std::move(l));
}

ListenerRegistration EventDispatcher::addApp(std::function<void(AppEvent)> handler) {
  auto l = std::make_unique<Listener>();
  l->kind = Kind::App;
  l->app = std::move(handler);
  return add(std::move(l));
}

EventDispatcher::Listener* EventDispatcher::find(std::uint64_t id) const {
  for (const auto& l : listeners_) {
    if (l->id == id && !l->dead) return l.get();
  }
  return nullptr;
}

void EventDispatcher::remove(std::uint64_t id) {
  if (Listener* l = find(id)) {
    // Dispatch loops hold raw Listener pointers, so the object has to survive until they finish;
    // the mark already hides it from find().
    l->dead = true;
    needsSweep_ = true;
  }
  if (dispatching_ == 0) sweep();
}

void EventDispatcher::sweep() {
  if (!needsSweep_) return;
  std::erase_if(listeners_, [](const auto& l) { return l->dead; });
  needsSweep_ = false;
}

void EventDispatcher::reset() {
  // Claimers get no cancelled notice here; they just hear nothing more of these touches.
  touches_.clear();
  claims_.clear();
  inBackground_ = false;
  enabled_ = true;
  touchesBlocked_ = false;
}

// --- order

namespace {

// Numbers the nodes of a tree in drawing order.
void numberInDrawingOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
  const auto& kids = node.children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberInDrawingOrder(*kids[i], order, next);
  order[&node] = next++;
  for (; i < kids.size(); ++i) numberInDrawingOrder(*kids[i], order, next);
}

}  // namespace

bool EventDispatcher::eligible(const Listener& l) const {
  // The nodeGone() test has to come before the next line, which dereferences the node.
  if (l.dead || !l.enabled || l.nodeGone()) return false;
  return !l.nodeBound || l.node->isActive();
}

std::vector<EventDispatcher::Listener*> EventDispatcher::ordered(Kind kind) const {
  std::vector<Listener*> picked;
  bool anyNodeBound = false;
  for (const auto& l : listeners_) {
    if (l->kind == kind && eligible(*l)) {
      picked.push_back(l.get());
      anyNodeBound = anyNodeBound || l->nodeBound;
    }
  }
  std::unordered_map<const Node*, int> drawOrder;
  // Numbering walks the whole scene tree, so it is skipped when no node-bound listener was picked.
  // Without a root the map stays empty and those listeners all drop out below.
  if (anyNodeBound && root_) {
    int next = 0;
    numberInDrawingOrder(*root_, drawOrder, next);
  }
  // Node-bound listeners outside the running scene's tree do not take part.
  std::erase_if(picked, [&](Listener* l) { return l->nodeBound && !drawOrder.contains(l->node); });
  // The first element is the group: negative priorities 0, nodes 1, the rest 2. Priority -5, nodes
  // drawn 7th and 3rd and priority 1 give (0,-5), (1,-7), (1,-3), (2,1), so the node in front
  // comes first. The at() call relies on the filter above.
  auto key = [&](const Listener* l) {
    if (l->nodeBound) return std::tuple{1, -drawOrder.at(l->node), l->id};
    return std::tuple{l->priority < 0 ? 0 : 2, l->priority, l->id};
  };
  std::stable_sort(picked.begin(), picked.end(), [&](Listener* a, Listener* b) { return key(a) < key(b); });
  return picked;
}

// --- touches

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
  // Touches are tracked even when nothing is delivered, so locations stay current. One that begins
  // in that time gets no claims, and its later phases reach nobody.
  const bool deliver = enabled_ && !touchesBlocked_;
  ++dispatching_;
  if (phase == TouchPhase::Began) {
    // A finger that begins again without having ended (a lost release) cancels its old touch.
    if (auto old = touches_.find(touchId); old != touches_.end() && deliver) {
      touchFollowUp(TouchPhase::Cancelled, old->second);
    }
    claims_.erase(touchId);
    Touch& touch = touches_[touchId];
    touch = Touch{touchId, location, location, location};
    if (deliver) touchBegan(touch);
  } else if (auto it = touches_.find(touchId); it != touches_.end()) {
    Touch& touch = it->second;
    touch.previousLocation = touch.location;
    touch.location = location;
    if (deliver) touchFollowUp(phase, touch);
    // Done after delivery, because touch refers into touches_.
    if (phase != TouchPhase::Moved) {
      claims_.erase(touchId);
      touches_.erase(touchId);
    }
  }
  --dispatching_;
  if (dispatching_ == 0) sweep();
}

void EventDispatcher::touchBegan(Touch& touch) {
  for (Listener* l : ordered(Kind::Touch)) {
    // Checked again for each listener, since an earlier handler in this loop may have removed it
    // or destroyed its node.
    if (l->dead || l->nodeGone() || !l->touch.began) continue;
    EventControl control;
    const bool claimed = l->touch.began(touch, control);
    if (claimed) claims_[touch.id].push_back(l->id);
    // If A claims without swallowing and B claims and swallows, both are recorded and C is never
    // asked. A stop ends the walk even without a claim.
    if ((claimed && l->touch.swallow) || control.isStopped()) break;
  }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, Touch& touch) {
  auto claimed = claims_.find(touch.id);
  if (claimed == claims_.end()) return;
  const std::vector<std::uint64_t> ids = claimed->second;  // handlers may register others
  for (std::uint64_t id : ids) {
    // Claims hold ids rather than pointers, so a listener removed since the touch began is simply
    // not found.
    Listener* l = find(id);
    if (!l || l->nodeGone()) continue;
    // A claimer whose node left the stage or was paused meanwhile hears that the touch was
    // cancelled, once, rather than a release that would act on a screen no longer shown.
    const bool withdrawn = !l->enabled || (l->nodeBound && !l->node->isActive());
    const TouchPhase delivered = withdrawn ? TouchPhase::Cancelled : phase;
    // Erases from the live list while the loop walks its copy; the next phase no longer finds this
    // claimer, so it is cancelled just once.
    if (withdrawn) std::erase(claims_[touch.id], id);
    EventControl control;
    const auto& handler = delivered == TouchPhase::Moved ? l->touch.moved
                          : delivered == TouchPhase::Ended ? l->touch.ended
                                                           : l->touch.cancelled;
    if (handler) handler(touch, control);
    if (control.isStopped()) break;
  }
}

// --- keys, custom events, app notices

void EventDispatcher::dispatchWheel(Vec2 location, Vec2 notches) {
  if (!enabled_ || touchesBlocked_) return;
  ++dispatching_;
  for (Listener* l : ordered(Kind::Touch)) {
    if (l->dead || l->nodeGone() || !l->touch.wheel) continue;
    // Nothing is claimed here: each wheel event is offered afresh.
    if (l->touch.wheel(location, notches)) break;
  }
  --dispatching_;
  if (dispatching_ == 0) sweep();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (!enabled_) return;
  ++dispatching_;
  for (Listener* l : ordered(Kind::Key)) {
    // Keys have no claims either, so a release goes to whoever is in the order at that moment, not
    // necessarily to the listener that handled the press.
    const auto& handler = pressed ? l->key.pressed : l->key.released;
    if (l->dead || l->nodeGone() || !handler) continue;
    EventControl control;
    handler(key, control);
    if (control.isStopped()) break;
  }
  --dispatching_;
  if (dispatching_ == 0) sweep();
}

void EventDispatcher::dispatchCustom(std::string_view name, std::any payload) {
  if (!enabled_) return;
  ++dispatching_;
  CustomEvent event{std::string(name), std::move(payload)};
  for (Listener* l : ordered(Kind::Custom)) {
    // There is no way to stop a custom event; every matching listener still registered gets the
    // same object.
    if (!l->dead && l->customName == name && l->custom) l->custom(event);
  }
  --dispatching_;
  if (dispatching_ == 0) sweep();
}

void EventDispatcher::notifyApp(AppEvent event) {
  const bool background = event == AppEvent::EnterBackground;
  // The state starts as foreground, so a foreground notice before any background one is dropped.
  if (background == inBackground_) return;
  // Set before the handlers run, so inBackground() already gives them the new state.
  inBackground_ = background;
  ++dispatching_;
  for (Listener* l : ordered(Kind::App)) {
    if (!l->dead && l->app) l->app(event);
  }
  --dispatching_;
  if (dispatching_ == 0) sweep();
}

}  // namespace engine
