#include "engine/base/SmallObjectPool.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PET_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PET_POOL_POISONS 1
#endif
#endif

#ifdef PET_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define PET_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define PET_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define PET_POISON(p, n) ((void)(p), (void)(n))
#define PET_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#if defined(__unix__) && !defined(PET_POOL_POISONS)
#define PET_POOL_HUGE_SLABS 1
#include <sys/mman.h>
#endif

namespace engine {
namespace {

constexpr std::size_t kClasses = SmallObjectPool::kLargest / SmallObjectPool::kAlignment;
#ifdef PET_POOL_HUGE_SLABS
// Slabs the size and alignment of a huge page, which the system is asked to back with one:
// leaving a large scene walks thousands of nodes and actions spread over megabytes, and one
// translation entry per slab instead of hundreds spares most of the page-table walks. The
// sanitizer builds keep heap slabs, which the leak checker scans.
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;
#else
constexpr std::size_t kSlabBytes = 64 * 1024;
#endif

struct FreeBlock {
  FreeBlock* next;
};

std::size_t classOf(std::size_t bytes) { return (bytes + SmallObjectPool::kAlignment - 1) / SmallObjectPool::kAlignment - 1; }
std::size_t blockBytes(std::size_t sizeClass) { return (sizeClass + 1) * SmallObjectPool::kAlignment; }

// Slabs are never given back; the list keeps them reachable, so leak checkers do not report the
// blocks that sit in a finished thread's free lists.
void keepSlab(void* slab) {
  static std::mutex mutex;
  static auto* slabs = new std::vector<void*>;
  const std::lock_guard lock(mutex);
  slabs->push_back(slab);
}

void* newSlab() {
#ifdef PET_POOL_HUGE_SLABS
  // Twice the size is mapped so that an aligned slab lies inside; the rest goes back at once.
  void* mapped = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) {
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto slab = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (slab > start) munmap(mapped, slab - start);
    if (start + kSlabBytes > slab) munmap(reinterpret_cast<void*>(slab + kSlabBytes), start + kSlabBytes - slab);
    madvise(reinterpret_cast<void*>(slab), kSlabBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(slab);
  }
#endif
  return ::operator new(kSlabBytes, std::align_val_t{SmallObjectPool::kAlignment});
}

// Trivially destructible, so blocks can still be released while statics are destroyed.
struct ThreadLists {
  std::array<FreeBlock*, kClasses> heads{};
  char* cursor = nullptr;
  char* end = nullptr;

  void* carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end - cursor) < bytes) {
      cursor = static_cast<char*>(newSlab());
      end = cursor + kSlabBytes;
      PET_POISON(cursor, kSlabBytes);
      keepSlab(cursor);
    }
    void* block = cursor;
    cursor += bytes;
    return block;
  }
};

thread_local ThreadLists lists;

}  // namespace

void* SmallObjectPool::allocate(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  if (bytes == 0) bytes = 1;
  const std::size_t sizeClass = classOf(bytes);
  const std::size_t size = blockBytes(sizeClass);
  FreeBlock*& head = lists.heads[sizeClass];
  void* block = head;
  if (block) {
    PET_UNPOISON(block, size);
    head = head->next;
  } else {
    block = lists.carve(size);
    PET_UNPOISON(block, size);
  }
  return block;
}

void SmallObjectPool::release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) return ::operator delete(block);
  if (bytes == 0) bytes = 1;
  const std::size_t sizeClass = classOf(bytes);
  FreeBlock*& head = lists.heads[sizeClass];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = head;
  head = freed;
  PET_POISON(block, blockBytes(sizeClass));
}

}  // namespace engine
