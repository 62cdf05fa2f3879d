/*
 * Runs callbacks in the order they were added. The running_ counter marks a run in progress,
 * nested ones included: remove then only flags an entry as dead, and the outermost run erases it
 * at its end.
 */
#include "engine/director/FrameHooks.h"

#include <algorithm>

namespace engine {

FrameHooks::Id FrameHooks::add(Hook hook) {
  entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(hook)}));
  return nextId_++;
}

void FrameHooks::remove(Id id) {
  for (auto& entry : entries_) {
    if (entry->id == id) entry->dead = true;
  }
  if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

void FrameHooks::run(float dt) {
  ++running_;
  // Fixed before the loop, so hooks appended by a hook wait for the next run.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i]->dead) entries_[i]->hook(dt);
  }
  --running_;
  if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

std::size_t FrameHooks::size() const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

}  // namespace engine
