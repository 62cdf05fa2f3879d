#include <gtest/gtest.h>

#include <vector>

#include "fight/BattleDataError.h"
#include "fight/BattleTables.h"
#include "fight/BattleController.h"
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
