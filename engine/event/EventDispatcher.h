#pragma once

#include "engine/event/Events.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class EventDispatcher;

// Keeps a listener registered while it lives; its destruction (or reset) unregisters it, so a
// screen that holds its registrations as members cannot leave a callback behind.
class ListenerRegistration {
 public:
  ListenerRegistration() = default;
  ListenerRegistration(ListenerRegistration&& o) noexcept : owner_(o.owner_), id_(o.id_) { o.id_ = 0; }
  ListenerRegistration& operator=(ListenerRegistration&& o) noexcept;
  ~ListenerRegistration() { reset(); }

  void reset();
  bool active() const;
  // A touch listener that swallows keeps the touches it claims from the listeners after it.
  void setSwallow(bool on);
  // A disabled listener is skipped until enabled again.
  void setEnabled(bool on);

 private:
  friend class EventDispatcher;
  ListenerRegistration(EventDispatcher* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  EventDispatcher* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

struct TouchHandlers {
  // Returning true claims the touch: the listener then receives its moves and its end.
  std::function<bool(const Touch&, EventControl&)> began;
  std::function<void(const Touch&, EventControl&)> moved;
  std::function<void(const Touch&, EventControl&)> ended;
  std::function<void(const Touch&, EventControl&)> cancelled;
  bool swallow = false;
  // The mouse wheel turned `notches` (x right, y up) with the pointer at a design point;
  // returning true takes it from the listeners after this one.
  std::function<bool(Vec2 location, Vec2 notches)> wheel = nullptr;
};

struct KeyHandlers {
  std::function<void(KeyCode, EventControl&)> pressed;
  std::function<void(KeyCode, EventControl&)> released;
};

// Delivers input and notices to listeners.
//
// Order for touches and keys: listeners with a negative fixed priority (lowest first), then the
// listeners bound to nodes of the running scene, front-most node first (reverse drawing order),
// then listeners with a fixed priority of 0 or more (lowest first). Equal places keep the order
// of registration. A node-bound listener takes part only while its node is active (in the running
// scene and not paused).
//
// Touch began goes down the order until a swallowing listener claims it or a listener stops
// propagation; moved, ended and cancelled go to the listeners that claimed it, in the same order.
// A claimer that was disabled, or whose node stopped being active, gets cancelled instead, once.
//
// The global switch (setEnabled) turns off touches, keys and custom events together; app notices
// always go out. Listeners added or removed during a dispatch take effect for the next event.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  [[nodiscard]] ListenerRegistration addTouch(Node& node, TouchHandlers handlers);
  [[nodiscard]] ListenerRegistration addTouch(int fixedPriority, TouchHandlers handlers);
  [[nodiscard]] ListenerRegistration addKey(Node& node, KeyHandlers handlers);
  [[nodiscard]] ListenerRegistration addKey(int fixedPriority, KeyHandlers handlers);
  // Custom listeners run by priority (lowest first), then registration order.
  [[nodiscard]] ListenerRegistration addCustom(std::string name, std::function<void(const CustomEvent&)> handler,
                                               int priority = 1);
  [[nodiscard]] ListenerRegistration addApp(std::function<void(AppEvent)> handler);

  // Entry points for the window (and tests). Locations are design points.
  void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
  void dispatchKey(KeyCode key, bool pressed);
  // Offers the wheel to the touch listeners in the order a touch beginning at `location` meets
  // them, until one takes it; held back with the touches.
  void dispatchWheel(Vec2 location, Vec2 notches);
  // Lost when nobody listens.
  void dispatchCustom(std::string_view name, std::any payload = {});
  // Repeated notices of the state already reached are ignored: listeners hear each change once.
  void notifyApp(AppEvent event);
  bool inBackground() const { return inBackground_; }

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Set by the director: the scene whose nodes take touches and keys, and whether touches are
  // held back (during scene transitions).
  void setSceneRoot(Node* root) { root_ = root; }
  void setTouchesBlocked(bool blocked) { touchesBlocked_ = blocked; }

  // Forgets touches in progress and the background state; listeners stay (tests, restart).
  void reset();

 private:
  friend class ListenerRegistration;
  enum class Kind { Touch, Key, Custom, App };
  struct Listener;

  ListenerRegistration add(std::unique_ptr<Listener> listener);
  Listener* find(std::uint64_t id) const;
  void remove(std::uint64_t id);
  std::vector<Listener*> ordered(Kind kind) const;
  bool eligible(const Listener& listener) const;
  void touchBegan(Touch& touch);
  void touchFollowUp(TouchPhase phase, Touch& touch);
  void sweep();

  std::vector<std::unique_ptr<Listener>> listeners_;
  std::map<int, Touch> touches_;
  std::map<int, std::vector<std::uint64_t>> claims_;  // touch id -> listeners that claimed it
  std::uint64_t nextId_ = 1;
  int dispatching_ = 0;
  bool needsSweep_ = false;
  bool enabled_ = true;
  bool touchesBlocked_ = false;
  bool inBackground_ = false;
  Node* root_ = nullptr;
};

// The dispatcher the window and the director feed.
EventDispatcher& eventDispatcher();

}  // namespace engine
