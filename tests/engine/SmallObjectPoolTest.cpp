#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/PoolAllocator.h"
#include "engine/base/SmallObjectPool.h"

namespace engine {
namespace {

struct Block {
  void* at;
  std::size_t bytes;
  unsigned char fill;
};

// Blocks of every size class (and past the largest) stay aligned, apart and intact while many
// others come and go around them.
TEST(SmallObjectPool, BlocksOfEverySizeAreAlignedAndApart) {
  std::vector<Block> live;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t bytes = 1; bytes <= SmallObjectPool::kLargest + 64; bytes += 7) {
      const auto fill = static_cast<unsigned char>(live.size() * 31 + 1);
      void* at = SmallObjectPool::allocate(bytes);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % SmallObjectPool::kAlignment, 0u) << bytes;
      std::memset(at, fill, bytes);
      live.push_back({at, bytes, fill});
    }
    // Release every other block, so the next round takes blocks from the free lists.
    for (std::size_t i = live.size(); i-- > 0;) {
      if (i % 2) continue;
      SmallObjectPool::release(live[i].at, live[i].bytes);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
  for (const Block& b : live) {
    const auto* bytes = static_cast<const unsigned char*>(b.at);
    EXPECT_TRUE(std::all_of(bytes, bytes + b.bytes, [&](unsigned char c) { return c == b.fill; })) << b.bytes;
    const auto start = reinterpret_cast<std::uintptr_t>(b.at);
    spans.emplace_back(start, start + b.bytes);
  }
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);
  for (const Block& b : live) SmallObjectPool::release(b.at, b.bytes);
}

TEST(SmallObjectPool, AReleasedBlockIsTakenAgainForItsSizeClass) {
  void* first = SmallObjectPool::allocate(40);
  SmallObjectPool::release(first, 40);
  void* again = SmallObjectPool::allocate(33);  // same 48-byte class
  EXPECT_EQ(again, first);
  SmallObjectPool::release(again, 33);
}

// Objects made on one thread may die on another (a loader thread's result, say); the block
// joins the releasing thread's lists and serves it from then on.
TEST(SmallObjectPool, BlocksReleasedOnAnotherThreadServeThatThread) {
  std::vector<void*> made;
  for (int i = 0; i < 1000; ++i) made.push_back(SmallObjectPool::allocate(64));
  std::set<void*> reused;
  std::thread other([&] {
    for (void* block : made) SmallObjectPool::release(block, 64);
    for (std::size_t i = 0; i < made.size(); ++i) reused.insert(SmallObjectPool::allocate(64));
    for (void* block : reused) SmallObjectPool::release(block, 64);
  });
  other.join();
  EXPECT_EQ(reused, std::set<void*>(made.begin(), made.end()));
}

struct Counted {
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
  std::uint64_t payload[6] = {};
};

TEST(PoolAllocator, SharedObjectsOutliveTheirLastOwnerOnlyAsLongAsAWeakPointerLooks) {
  int alive = 0;
  std::weak_ptr<Counted> watch;
  {
    auto object = makePooled<Counted>(alive);
    watch = object;
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(watch.expired());
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SmallObjectPoolDeathTest, UsingAReleasedBlockIsCaughtByTheAddressChecker) {
  auto* block = static_cast<volatile unsigned char*>(SmallObjectPool::allocate(32));
  SmallObjectPool::release(const_cast<unsigned char*>(block), 32);
  EXPECT_DEATH(block[8] = 1, "use-after-poison");
}
#endif

}  // namespace
}  // namespace engine
