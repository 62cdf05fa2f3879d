/*
 * Checks the table rows under res/data against the enums of the fight code and against each other.
 * The suite loads the tables once into a shared static store, which the tests only read. Two tests
 * gather the type numbers found in the rows and walk the enum ranges looking for gaps; the third
 * follows the ids held in skill and trait rows to the rows they name.
 */
#include <gtest/gtest.h>

#include <set>

#include "fight/BattleTables.h"
#include "fight/BuffType.h"
#include "fight/SpecialType.h"
#include "fight/TargetType.h"
#include "fight/json/BattleTablesJson.h"
#include "support/TestFolders.h"

namespace fight {
namespace {

namespace S = SPECIALTYPE;

// The shipped fixture tables cover every target type, buff kind and trait kind, and every id
// a row names exists, so a battle over them never stops on bad data.
class FixtureTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadBattleTables(testsupport::sourceDir() + "/res/data", tables); }
  static MemoryTables tables;
};
MemoryTables FixtureTablesTest::tables;

TEST_F(FixtureTablesTest, EveryTargetTypeHasASkill) {
  std::set<int> types;
  for (const auto& [id, row] : tables.Skills()) types.insert(row.main_target);
  // Walks the numbers between two named types, so the enum has to stay consecutive here; a gap
  // would ask for a skill of a type that does not exist.
  for (int type = TARGET_TYPE::ENEMY_FRONTROW_MULTI; type <= TARGET_TYPE::ENEMY_RANDOM_SINGLE; ++type) {
    EXPECT_TRUE(types.count(type)) << type;
  }
  for (int type = TARGET_TYPE::FRIEND_HPPERCENTLOWEST_SINGLE; type <= TARGET_TYPE::FRIEND_EXCEPT_SELF_MULTI;
       ++type) {
    EXPECT_TRUE(types.count(type)) << type;
  }
}

TEST_F(FixtureTablesTest, EveryBuffKindAndTraitKindHasARow) {
  std::set<int> effects;
  for (const auto& [id, row] : tables.Buffs()) effects.insert(row.effect);
  // The upper bound is a named kind: a kind added after it goes unchecked until the bound is
  // moved.
  for (int effect = BUFFTYPE::ATK_CHANGE; effect <= BUFFTYPE::EXCESSIVE_HEAL_SHIELD; ++effect) {
    EXPECT_TRUE(effects.count(effect)) << effect;
  }
  std::set<int> kinds;
  for (const auto& [id, row] : tables.Specials()) kinds.insert(row.special_type);
  // COUNT itself is walked too, so it has to be the number of the last kind and a valid index of
  // kNames.
  for (int kind = S::FIRST; kind <= S::COUNT; ++kind) EXPECT_TRUE(kinds.count(kind)) << S::kNames[kind];
}

TEST_F(FixtureTablesTest, EveryNamedIdExists) {
  for (const auto& [id, row] : tables.Skills()) {
    for (int slot = 0; slot < 3; ++slot) {
      // An id of 0 or less marks an empty slot and is not looked up.
      EXPECT_TRUE(row.buff_id[slot] <= 0 || tables.FindBuff(row.buff_id[slot])) << "skill " << id;
    }
  }
  // Trait kinds that carry a buff id in param2; a new kind of that sort is checked only once it is
  // listed here.
  const std::set<int> buff_params = {S::ADD_TARGET_BUFF_BEGIN,
                                     S::ADD_BUFF_AFTERACT,
                                     S::ADD_BUFF_ROUNDOVER,
                                     S::ADD_BUFF_AFTERKILL,
                                     S::ADD_BUFF_AFTERBLOCK,
                                     S::ADD_ARUA_BUFF_ALIVE,
                                     S::ADD_BUFF_AFTERRELEASEANGERSKILL,
                                     S::EXCESSIVE_HEAL_ADDSHIELD};
  for (const auto& [id, row] : tables.Specials()) {
    const int kind = row.special_type;
    EXPECT_TRUE(!buff_params.count(kind) || tables.FindBuff(row.param2)) << "trait " << id;
    // This kind keeps its buff id in param1 instead.
    EXPECT_TRUE(kind != S::TARGET_ADD_BUFF_BEKILLED || tables.FindBuff(row.param1)) << "trait " << id;
    EXPECT_TRUE(kind != S::MODIFY_SKILL_BUFF_ALL || tables.FindBuff(row.param2)) << "trait " << id;
    EXPECT_TRUE(kind != S::DOUBLE_SKILL_AFTERRELEASEANGERSKILL || tables.FindSkill(row.param1))
        << "trait " << id;
    EXPECT_TRUE(kind != S::REPLACE_SKILL_ALL || tables.FindSkill(row.param2)) << "trait " << id;
  }
}

}  // namespace
}  // namespace fight
