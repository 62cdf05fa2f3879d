#pragma once

#include "engine/scene/TimerHandle.h"

#include <deque>
#include <functional>

namespace app {

// A first-in first-out queue of things shown one after another at a fixed cadence: the first
// starts as soon as it is queued while nothing shows, each next one `spacing` seconds after the
// start of the one before, on the global scheduler (not tied to a scene). `isShowing` stays true
// until `spacing` seconds after the start of the last one.
template <class Item>
class FloatingQueue {
 public:
  using Show = std::function<void(const Item&)>;
  FloatingQueue(float spacing, Show show) : spacing_(spacing), show_(std::move(show)) {}

  void push(Item item);
  bool isShowing() const { return showing_; }
  std::size_t pending() const { return pending_.size(); }
  // Forgets pending items (a restart of the client).
  void reset() {
    pending_.clear();
    showing_ = false;
    ++generation_;
  }

 private:
  void start(const Item& item);
  void next(unsigned generation);

  float spacing_;
  Show show_;
  std::deque<Item> pending_;
  bool showing_ = false;
  unsigned generation_ = 0;
  engine::TimerHandle timer_;
};

}  // namespace app

#include "app/screens/kit/FloatingQueue.inl"
