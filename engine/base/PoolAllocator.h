#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/base/SmallObjectPool.h"

namespace engine {

// A standard allocator over the small-object pool, for std::allocate_shared: the object and its
// reference counts come from the pool and go back to it (larger blocks fall through to the
// global allocator).
template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= SmallObjectPool::kAlignment, "the pool aligns blocks to 16 bytes");

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(SmallObjectPool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SmallObjectPool::release(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared with the object in the pool.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
