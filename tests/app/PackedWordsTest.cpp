#include "app/records/DataCenter/PackedWords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace app::test {
namespace {

constexpr std::uint64_t word(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// Words are kept as narrow as the widest so far allows; each widening re-encodes the words
// already stored, so after every push every word must still read back as it went in.
TEST(PackedWordsTest, EveryWordReadsBackAcrossWidenings) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> words;
    std::size_t width;
  } cases[] = {
      {"small, both signs", {0, 1, word(-1), 127, word(-128)}, 1},
      {"just past a byte", {5, 128, word(-3)}, 2},
      {"just below a byte", {5, word(-129), 7}, 2},
      {"past two bytes", {1, 300, word(-32769), 2}, 4},
      {"past four bytes", {word(-7), 70000, 0x80000000u, 9}, 8},
      {"all ones is -1", {std::numeric_limits<std::uint64_t>::max(), 3}, 1},
      {"top bit alone", {1, 0x8000000000000000u, 1}, 8},
      {"a fraction's bits", {0, std::bit_cast<std::uint64_t>(2.5), 0}, 8},
      {"a text's place and length", {(std::uint64_t{12} << 32) | 40}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackedWords words;
    for (std::size_t n = 0; n < c.words.size(); ++n) {
      words.push_back(c.words[n]);
      for (std::size_t i = 0; i <= n; ++i) ASSERT_EQ(words[i], c.words[i]) << "word " << i << " after " << n + 1;
    }
    EXPECT_EQ(words.width(), c.width);
  }
}

// Growing past the room reserved, dropping the last word, and giving room back keep the words.
TEST(PackedWordsTest, GrowingPoppingAndShrinkingKeepTheWords) {
  PackedWords words;
  words.reserve(3);
  std::vector<std::uint64_t> expected;
  for (std::int64_t i = 0; i < 100; ++i) {
    const std::uint64_t w = word(i % 2 ? -i * 1000 : i);
    words.push_back(w);
    expected.push_back(w);
  }
  words.pop_back();
  expected.pop_back();
  words.push_back(word(-5));
  expected.push_back(word(-5));
  words.shrink_to_fit();
  ASSERT_EQ(words.size(), expected.size());
  EXPECT_EQ(words.capacity(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(words[i], expected[i]) << i;
}

}  // namespace
}  // namespace app::test
