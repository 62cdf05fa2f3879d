#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fight/BattleController.h"
#include "fight/BattleDataError.h"
#include "fight/BattleTables.h"
#include "fight/Random.h"

namespace fight {
namespace {

struct DrawCase {
  double seed;
  int n;
  std::vector<int> draws;
};

TEST(Random, GivesTheKnownSequences) {
  const DrawCase cases[] = {
      {123456, 100, {58, 62, 71, 88}},  // the worked example
      {-500, 100, {2, 5}},              // negative raw draws fall back to the initial seed
      {0, 1000, {2}},                   // ceil(s + n + 0.5) mod n + 1
      // Seeds where the sums of the rule are exact and where they round, and across the bound
      // between the two (2^50): every draw as the rule's own order of sums gives it.
      {1125899906842621, 1000, {623, 627, 636, 653, 680, 718}},  // 2^50 - 3
      {-1125899906842622.5, 13, {12, 3, 8, 3, 12}},              // -2^50 + 1.5
      {0.3, 7, {2, 6, 2, 5, 3, 6}},
      {4503599627370495.5, 999, {601, 605, 615, 632, 659}},     // 2^52 - 1/2
  };
  for (const DrawCase& c : cases) {
    Random random(c.seed);
    std::vector<int> got;
    for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(random.random(c.n));
    EXPECT_EQ(got, c.draws) << "seed " << c.seed;
  }
}

// The rule written out as it reads, in doubles, each sum rounded in its order.
class LiteralRule {
 public:
  explicit LiteralRule(double seed) : _fe(seed), _seed(seed) {}
  int Draw(int n) {
    const double c = ++_count;
    const double nn = n;
    _seed = _seed + c * c + c / 2 + nn - 1;
    const double rn = std::ceil(_seed);
    if (rn < 0) _seed = _fe;
    return static_cast<int>(std::fabs(rn - std::floor(rn / nn) * nn)) + 1;
  }

 private:
  double _fe;
  double _seed;
  int _count = 0;
};

// Long runs, whose seeds climb far above 2^32, go negative and start again, or cross 2^50; bounds
// from 1 to beyond 2^24, which leave the exact range for good.
TEST(Random, LongRunsFollowTheRuleAsWritten) {
  const double seeds[] = {6334, 123456, 0.5, -7.5, -40000000000, 1125899906842000, -1125899906842622.5,
                          0.3, 4503599627370495.5};
  const int bounds[] = {1000, 100, 7, 1, 3, 999, 2147483647, 16777215};
  for (const double seed : seeds) {
    Random random(seed);
    LiteralRule rule(seed);
    for (int i = 0; i < 6000; ++i) {
      // The last draws take bounds of 2^24 and more.
      const int n = i < 5500 ? bounds[(i * 7 + i / 3) % 8] : 16777216 + i % 3;
      const int expected = rule.Draw(n);
      ASSERT_EQ(random.random(n), expected) << "seed " << seed << ", draw " << i + 1 << " of 1 to " << n;
    }
  }
}

TEST(Random, RecordsEveryDrawAndAcceptsNumericText) {
  Random number(123456);
  Random text = Random::FromText("123456");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(number.random(100), text.random(100));
  EXPECT_EQ(number.GetSequence(), "[58,62,71,88]");
  EXPECT_THROW(Random::FromText("12ab"), BattleDataError);
  EXPECT_THROW(Random::FromText("1e300"), BattleDataError);
}

TEST(Random, ChangingOneBoundChangesEveryLaterDraw) {
  Random a(777);
  Random b(777);
  a.random(100);
  b.random(99);
  EXPECT_NE(a.Sequence(), b.Sequence());
  // Both running seeds moved by different amounts; later draws differ as well.
  EXPECT_NE(a.random(1000), b.random(1000));
}

TEST(Random, RefusesADrawOfNothing) {
  Random random(5);
  EXPECT_THROW(random.random(0), BattleDataError);
}

TEST(Random, BattleDrawIsZeroBeforeSetUp) {
  MemoryTables tables;
  BattleController battle(tables);
  EXPECT_EQ(battle.GetRoleManager().random(100), 0);
  EXPECT_EQ(battle.GetRandomSequence(), "[]");
}

}  // namespace
}  // namespace fight
