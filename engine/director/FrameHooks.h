#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Functions run once at the start of every frame with the real dt, before timers and actions,
// also while the director is paused: platform services deliver their results here (HTTP
// replies, socket events) so that callbacks always run on the main thread.
class FrameHooks {
 public:
  using Hook = std::function<void(float dt)>;
  using Id = std::uint64_t;

  Id add(Hook hook);
  // Harmless for unknown or already removed ids, also from inside a hook.
  void remove(Id id);
  void run(float dt);
  std::size_t size() const;

 private:
  struct Entry {
    Id id;
    Hook hook;
    bool dead = false;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
  Id nextId_ = 1;
  int running_ = 0;
};

// Removes its hook when it goes out of scope.
class ScopedFrameHook {
 public:
  ScopedFrameHook() = default;
  ScopedFrameHook(FrameHooks& hooks, FrameHooks::Hook hook) : hooks_(&hooks), id_(hooks.add(std::move(hook))) {}
  ScopedFrameHook(ScopedFrameHook&& o) noexcept : hooks_(o.hooks_), id_(o.id_) { o.hooks_ = nullptr; }
  ScopedFrameHook& operator=(ScopedFrameHook&& o) noexcept {
    if (this != &o) {
      reset();
      hooks_ = o.hooks_;
      id_ = o.id_;
      o.hooks_ = nullptr;
    }
    return *this;
  }
  ~ScopedFrameHook() { reset(); }

  void reset() {
    if (hooks_) hooks_->remove(id_);
    hooks_ = nullptr;
  }

 private:
  FrameHooks* hooks_ = nullptr;
  FrameHooks::Id id_ = 0;
};

}  // namespace engine
