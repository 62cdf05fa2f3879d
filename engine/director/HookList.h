#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An ordered list of callbacks that may add and remove hooks (themselves included) while the
// list runs: removal takes effect at once, hooks added meanwhile first run on the next call.
template <class... Args>
class HookList {
 public:
  using Hook = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id add(Hook hook) {
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(hook)}));
    return nextId_++;
  }

  // Harmless for unknown or already removed ids.
  void remove(Id id) {
    for (auto& entry : entries_) {
      if (entry->id == id) entry->dead = true;
    }
    if (running_ == 0) sweep();
  }

  void run(Args... args) {
    ++running_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i]->dead) entries_[i]->hook(args...);
    }
    --running_;
    if (running_ == 0) sweep();
  }

  std::size_t size() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
  }

 private:
  struct Entry {
    Id id;
    Hook hook;
    bool dead = false;
  };
  void sweep() { std::erase_if(entries_, [](const auto& e) { return e->dead; }); }

  // Entries stay where they are while a hook runs, even when the vector grows.
  std::vector<std::unique_ptr<Entry>> entries_;
  Id nextId_ = 1;
  int running_ = 0;
};

// Removes its hook from the list when it goes out of scope.
template <class List>
class ScopedHook {
 public:
  ScopedHook() = default;
  ScopedHook(List& list, typename List::Hook hook) : list_(&list), id_(list.add(std::move(hook))) {}
  ScopedHook(ScopedHook&& o) noexcept : list_(o.list_), id_(o.id_) { o.list_ = nullptr; }
  ScopedHook& operator=(ScopedHook&& o) noexcept {
    if (this != &o) {
      reset();
      list_ = o.list_;
      id_ = o.id_;
      o.list_ = nullptr;
    }
    return *this;
  }
  ~ScopedHook() { reset(); }

  void reset() {
    if (list_) list_->remove(id_);
    list_ = nullptr;
  }

 private:
  List* list_ = nullptr;
  typename List::Id id_ = 0;
};

}  // namespace engine
