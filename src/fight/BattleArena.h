#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace fight {

// Memory for the objects of one battle at a time. Allocating moves a pointer through a list of
// blocks, freeing does nothing, and Rewind() hands every block out again for the next battle
// while keeping it, so a driver that runs battle after battle stops asking the heap for memory
// once its blocks hold a whole battle. One arena serves one thread.
class BattleArena final : public std::pmr::memory_resource {
 public:
  explicit BattleArena(std::size_t first_block_bytes = 64 * 1024) : _first_block_bytes(first_block_bytes) {}
  BattleArena(const BattleArena&) = delete;
  BattleArena& operator=(const BattleArena&) = delete;

  // Makes all memory free again. Nothing allocated from the arena may be alive.
  void Rewind();
  std::size_t BlockCount() const { return _blocks.size(); }
  std::size_t BytesReserved() const;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  struct Block {
    std::unique_ptr<std::byte[]> data;
    std::size_t size = 0;
  };
  std::size_t _first_block_bytes;
  std::vector<Block> _blocks;
  std::size_t _current = 0;  // the block being filled
  std::size_t _used = 0;     // bytes used in it
};

// Deletes an object made by MakeInArena through the resource it came from.
template <class T>
struct ArenaDelete {
  std::pmr::memory_resource* memory = nullptr;
  void operator()(T* object) const { std::pmr::polymorphic_allocator<T>(memory).delete_object(object); }
};

template <class T>
using ArenaPtr = std::unique_ptr<T, ArenaDelete<T>>;

template <class T, class... Args>
ArenaPtr<T> MakeInArena(std::pmr::memory_resource* memory, Args&&... args) {
  std::pmr::polymorphic_allocator<T> allocator(memory);
  return ArenaPtr<T>(allocator.template new_object<T>(std::forward<Args>(args)...), ArenaDelete<T>{memory});
}

}  // namespace fight
