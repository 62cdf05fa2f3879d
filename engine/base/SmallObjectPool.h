#pragma once

#include <cstddef>

namespace engine {

// Recycles the memory of small objects that are made and destroyed in large numbers (scene
// nodes, running actions and their bookkeeping): a scene of thousands of animated nodes frees
// them all at once when it is left, and handing blocks back to a free list costs a fraction of
// what the general allocator spends merging them, and keeps them close together in memory.
//
// Blocks come in size classes of 16 bytes up to kLargest; larger requests go to the global
// allocator. Each thread keeps its own free lists, so no lock is taken; a block may be released
// on another thread than the one that took it. Memory taken from the system stays with the pool
// for reuse. Under AddressSanitizer a released block is poisoned until it is handed out again.
class SmallObjectPool {
 public:
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kAlignment = 16;

  static void* allocate(std::size_t bytes);
  // `bytes` must be the size the block was allocated with.
  static void release(void* block, std::size_t bytes) noexcept;
};

// A base that routes a class hierarchy's new and delete through the pool. The sized delete gets
// the size of the object's own class, so classes deriving from it need a virtual destructor
// when they are deleted through a base pointer.
struct PoolAllocated {
  static void* operator new(std::size_t bytes) { return SmallObjectPool::allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { SmallObjectPool::release(block, bytes); }
};

}  // namespace engine
