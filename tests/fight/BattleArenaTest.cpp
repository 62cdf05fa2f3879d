#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "fight/BattleArena.h"

namespace fight {
namespace {

// One "battle": objects of mixed sizes and alignments, each filled with its own byte.
std::vector<std::pair<unsigned char*, std::size_t>> Battle(BattleArena& arena) {
  struct Request {
    std::size_t bytes;
    std::size_t alignment;
  };
  const Request requests[] = {{1, 1}, {24, 8}, {3, 2}, {200, 16}, {7, 4}, {9000, 8}, {5, 1}, {64, 16}};
  std::vector<std::pair<unsigned char*, std::size_t>> taken;
  for (int round = 0; round < 40; ++round) {
    for (const Request& r : requests) {
      auto* p = static_cast<unsigned char*>(arena.allocate(r.bytes, r.alignment));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % r.alignment, 0u) << r.bytes << " aligned " << r.alignment;
      std::memset(p, static_cast<int>(taken.size() & 0xff), r.bytes);
      taken.emplace_back(p, r.bytes);
    }
  }
  return taken;
}

TEST(BattleArena, HandsOutSeparateAlignedMemoryAndReusesItAfterRewind) {
  BattleArena arena(1024);
  const auto first = Battle(arena);
  for (std::size_t i = 0; i < first.size(); ++i) {  // no object overwrote another
    for (std::size_t b = 0; b < first[i].second; ++b) ASSERT_EQ(first[i].first[b], i & 0xff) << i;
  }
  const std::size_t blocks = arena.BlockCount();
  const std::size_t bytes = arena.BytesReserved();
  for (int battle = 0; battle < 3; ++battle) {
    arena.Rewind();
    const auto again = Battle(arena);
    EXPECT_EQ(again.front().first, first.front().first);  // the same memory, from the start
  }
  EXPECT_EQ(arena.BlockCount(), blocks);  // warm: no new block for a battle of the same size
  EXPECT_EQ(arena.BytesReserved(), bytes);
}

TEST(BattleArena, TakesRequestsLargerThanABlockAndRefusesOverAlignment) {
  BattleArena arena(64);
  void* big = arena.allocate(100000, 8);
  std::memset(big, 1, 100000);
  EXPECT_GE(arena.BytesReserved(), 100000u);
  EXPECT_THROW((void)arena.allocate(8, 2 * alignof(std::max_align_t)), std::bad_alloc);
}

TEST(BattleArena, ContainersAndObjectsLiveInIt) {
  BattleArena arena;
  std::pmr::vector<int> numbers(&arena);
  for (int i = 0; i < 1000; ++i) numbers.push_back(i);
  EXPECT_EQ(numbers[999], 999);
  int destroyed = 0;
  struct Counted {
    explicit Counted(int& c) : count(c) {}
    ~Counted() { ++count; }
    int& count;
  };
  { auto object = MakeInArena<Counted>(&arena, destroyed); }
  EXPECT_EQ(destroyed, 1);  // deleting runs the destructor even though the memory stays
}

}  // namespace
}  // namespace fight
