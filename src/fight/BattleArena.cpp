#include "fight/BattleArena.h"

#include <algorithm>
#include <new>

namespace fight {

void BattleArena::Rewind() {
  _current = 0;
  _used = 0;
}

std::size_t BattleArena::BytesReserved() const {
  std::size_t total = 0;
  for (const Block& block : _blocks) total += block.size;
  return total;
}

void* BattleArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();  // blocks are aligned to max_align_t
  for (;;) {
    if (_current < _blocks.size()) {
      Block& block = _blocks[_current];
      const std::size_t start = (_used + alignment - 1) / alignment * alignment;
      if (start <= block.size && bytes <= block.size - start) {
        _used = start + bytes;
        return block.data.get() + start;
      }
      if (_current + 1 < _blocks.size()) {  // the next kept block
        ++_current;
        _used = 0;
        continue;
      }
    }
    // Each new block is at least twice the last, so a battle needs only a few of them.
    const std::size_t last = _blocks.empty() ? _first_block_bytes / 2 : _blocks.back().size;
    const std::size_t size = std::max(last * 2, bytes + alignment);
    _blocks.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    _current = _blocks.size() - 1;
    _used = 0;
  }
}

}  // namespace fight
