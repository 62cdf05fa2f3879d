#pragma once

#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/QelInit.h"

#include "engine/scene/Scheduler.h"

namespace app {

template <class Item>
void FloatingQueue<Item>::push(Item item) {
  // A restart cancels the global timers; a follow-up that can no longer come ends the run.
  if (showing_ && !engine::scheduler().isScheduled(timer_)) reset();
  if (showing_) {
    pending_.push_back(std::move(item));
    return;
  }
  start(item);
}

template <class Item>
void FloatingQueue<Item>::start(const Item& item) {
  showing_ = true;
  const unsigned generation = generation_;
  timer_ = engine::scheduler().once(spacing_, [this, generation](float) { next(generation); });
  if (QelInit::isRunning()) global::GlobalSchedulerHelper().addOneHandler(timer_);
  show_(item);
}

template <class Item>
void FloatingQueue<Item>::next(unsigned generation) {
  if (generation != generation_) return;
  if (pending_.empty()) {
    showing_ = false;
    return;
  }
  Item item = std::move(pending_.front());
  pending_.pop_front();
  start(item);
}

}  // namespace app
