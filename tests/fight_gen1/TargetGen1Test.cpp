/*
 * Checks which heroes a skill picks, and in what order, under its main goal, order goal, random
 * rules and conditions. Tests place heroes with At, start a battle, call HasRelease and compare
 * Targets as ids. HasRelease makes the choice and answers whether it found anybody, so it has to
 * run before Targets is read. Random draws are checked too: fixed rules must use none, and random
 * ones a known number in a known order.
 */
#include <gtest/gtest.h>

#include "Gen1Arena.h"

using namespace gen1;

namespace {

std::vector<int> Ids(const std::vector<Combatant*>& targets) {
  std::vector<int> ids;
  for (const Combatant* target : targets) ids.push_back(target->GetId());
  return ids;
}

std::vector<HeroRecord> At(const std::vector<int>& positions) {
  std::vector<HeroRecord> side;
  // HP grows with the position, which gives the HP rules a single answer: places 2, 3 and 5 hold
  // 1002, 1003 and 1005, so 2 is lowest and 5 highest.
  for (int pos : positions) side.push_back(Gen1Arena::Plain(pos, 1000 + pos));
  return side;
}

struct TargetCase {
  const char* name;
  int caster;
  std::vector<int> enemies;
  int main_target;
  int other_target;
  // Main target first, then those the order goal adds. An empty list also means that HasRelease
  // must answer false.
  std::vector<int> expected;
};

// Places 1 to 3 are the front row and 4 to 6 the back row, with 4 behind 1, 5 behind 2 and 6
// behind 3. Against what the names suggest, GUNROW adds the other hero of the main target's column
// and GUNCOL the rest of its row. SPOTTER adds the direct neighbours.
TEST(TargetGen1Test, PositionRules) {
  const TargetCase cases[] = {
      {"front scan from column 2 picks 6 before 4", 5, {4, 6}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::NONE, {6}},
      {"front scan from column 1", 1, {3, 5}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::NONE, {3}},
      {"front scan from column 3", 6, {1, 2, 4}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::NONE, {2}},
      {"back scan from the front row uses b = 4", 1, {1, 2, 3}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::NONE, {1}},
      {"back scan from 5", 5, {1, 4}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::NONE, {4}},
      {"back scan from 6", 6, {1, 2}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::NONE, {2}},
      {"gunrow behind 3 is 6", 3, {3, 6}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::GUNROW, {3, 6}},
      {"gunrow in front of 6 is 3", 1, {3, 6}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::GUNROW, {6, 3}},
      {"guncol of the front row, ascending", 2, {1, 2, 3, 5}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::GUNCOL, {2, 1, 3}},
      {"guncol of the back row", 5, {4, 5, 6}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::GUNCOL, {5, 4, 6}},
      {"spotter of 5: 4, 6, 2", 5, {2, 4, 5, 6}, MAINGOALTYPE::BACKROWHURT, ORDERGOALTYPE::SPOTTER, {5, 4, 6, 2}},
      {"spotter skips empty places", 1, {1, 4}, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::SPOTTER, {1, 4}},
      {"lowest HP enemy", 1, {2, 3, 5}, MAINGOALTYPE::HPLOWHURT, ORDERGOALTYPE::NONE, {2}},
      {"highest HP enemy", 1, {2, 3, 5}, MAINGOALTYPE::HPHIGHTHURT, ORDERGOALTYPE::MAXHPHIGHT, {5}},
      {"unknown main goal picks nobody", 1, {1}, 99, ORDERGOALTYPE::NONE, {}},
      {"unknown order goal adds nobody", 1, {1, 2}, MAINGOALTYPE::FRONTROWHURT, 250, {1}},
  };
  for (const TargetCase& c : cases) {
    // A new arena for every case lets each define skill 700 anew and start from zero draws.
    Gen1Arena arena;
    arena.AddSkill(Gen1Arena::Row(700, c.main_target, c.other_target));
    arena.Start(At({c.caster}), At(c.enemies));
    auto skill = arena.SkillOf(arena.Our(c.caster), 700);
    EXPECT_EQ(skill->HasRelease(), !c.expected.empty()) << c.name;
    EXPECT_EQ(Ids(skill->Targets()), c.expected) << c.name;
    EXPECT_EQ(arena.Draws(), 0) << c.name;
  }
}

TEST(TargetGen1Test, RandomRulesDrawInOrder) {
  Gen1Arena arena;
  arena.AddSkill(Gen1Arena::Row(701, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::RANDOMTWO));
  arena.AddSkill(Gen1Arena::Row(702, MAINGOALTYPE::FRONTROWHURT, ORDERGOALTYPE::RANDOMONE));
  arena.AddSkill(Gen1Arena::Row(703, MAINGOALTYPE::RANDOMHURT, ORDERGOALTYPE::NONE));
  // Position 1 becomes the main target, which leaves 2 and 3 as the candidates for the order goal.
  arena.Start(At({1}), At({1, 2, 3}));
  auto two = arena.SkillOf(arena.Our(1), 701);
  two->HasRelease();
  EXPECT_EQ(Ids(two->Targets()), (std::vector<int>{1, 2, 3})) << "two candidates: both, in list order";
  EXPECT_EQ(arena.Draws(), 0);

  arena.Start(At({1}), At({1, 2, 3, 4}));
  // The skill has to come from the new battle's hero, not from the one before.
  two = arena.SkillOf(arena.Our(1), 701);
  two->HasRelease();
  auto draws = arena.driver->RandomSequence();
  ASSERT_EQ(draws.size(), 2u);
  // Draws count from 1, and the second range is one smaller because the first pick has left the
  // list.
  EXPECT_LE(draws[0], 3);
  EXPECT_LE(draws[1], 2);
  std::vector<int> remaining{2, 3, 4};
  // Repeats the pick by hand. With draws 2 and 2, the first takes 3 from {2, 3, 4}, the second
  // takes 4 from {2, 4}, and the targets are 1, 3, 4.
  int first = remaining[draws[0] - 1];
  remaining.erase(remaining.begin() + draws[0] - 1);
  EXPECT_EQ(Ids(two->Targets()), (std::vector<int>{1, first, remaining[draws[1] - 1]}));

  // A new Start also begins a new random sequence, so the two draws above are not in the next one.
  arena.Start(At({1}), At({1, 2}));
  auto one = arena.SkillOf(arena.Our(1), 702);
  one->HasRelease();
  EXPECT_EQ(arena.driver->RandomSequence(), std::vector<int>{1}) << "one candidate still draws random(1)";
  EXPECT_EQ(Ids(one->Targets()), (std::vector<int>{1, 2}));

  arena.Start(At({1}), At({1}));
  arena.Peer(1).SubHp(5000, {});
  auto random_hurt = arena.SkillOf(arena.Our(1), 703);
  EXPECT_FALSE(random_hurt->HasRelease());
  EXPECT_EQ(arena.Draws(), 0) << "nobody alive: no draw";
}

TEST(TargetGen1Test, RandomOneHurtHitsEachEnemyOncePerCast) {
  Gen1Arena arena;
  gen1::SkillRow row = Gen1Arena::Row(704, MAINGOALTYPE::RANDOMONEHURT);
  row.release_num = 3;
  row.is_lock = LOCKTARGET::UNLOCK;
  arena.AddSkill(row);
  arena.Start(At({1}), At({2, 5}));
  auto skill = arena.SkillOf(arena.Our(1), 704);
  std::vector<int> hit;
  // Three picks for two enemies: the third finds nobody and must leave Targets empty, or an id
  // would appear twice.
  for (int n = 0; n < 3; ++n) {
    skill->HasRelease();
    for (auto* target : skill->Targets()) hit.push_back(target->GetId());
  }
  // The order of the picks is random; only the set is fixed.
  std::sort(hit.begin(), hit.end());
  EXPECT_EQ(hit, (std::vector<int>{2, 5}));
  // Forgets the enemies already hit, so both can be picked again.
  skill->ClearLastHits();
  EXPECT_TRUE(skill->HasRelease());
}

TEST(TargetGen1Test, CureBandAndConditions) {
  Gen1Arena arena;
  arena.AddSkill(Gen1Arena::Row(705, MAINGOALTYPE::HPLOWCURE, ORDERGOALTYPE::HPLOW));
  arena.AddSkill(Gen1Arena::Row(706, MAINGOALTYPE::OUTSELFCURE));
  gen1::SkillRow half = Gen1Arena::Row(707);
  half.condition_arg = ConditionArg::HP50;
  arena.AddSkill(half);
  gen1::SkillRow servant = Gen1Arena::Row(708);
  servant.condition_arg = ConditionArg::SERVANT1;
  arena.AddSkill(servant);
  arena.Start(At({1, 2}), At({3, 4}));
  arena.Our(1).SubHp(500.5, {});  // 1001 -> 500 HP, below half
  // The caster is 2, and the main target is its wounded ally 1 with 500 HP. HPLOW then takes enemy
  // 3, whose 1003 HP is below the 1004 of enemy 4.
  auto cure = arena.SkillOf(arena.Our(2), 705);
  cure->HasRelease();
  EXPECT_EQ(Ids(cure->Targets()), (std::vector<int>{1, 3})) << "HPLOW picks from the camp opposed to the main target";
  auto other = arena.SkillOf(arena.Our(1), 706);
  other->HasRelease();
  // The caster itself is left out, even though it has the lowest HP of its camp.
  EXPECT_EQ(Ids(other->Targets()), (std::vector<int>{2}));

  auto condition = arena.SkillOf(arena.Our(1), 707);
  EXPECT_TRUE(condition->CanConditionArg());
  arena.Our(2).SubHp(501, {});  // 1002 -> 501: exactly half
  EXPECT_FALSE(arena.SkillOf(arena.Our(2), 707)->CanConditionArg()) << "the HP test is strict";
  // Holds for hero 2 while hero 1 lives and fails once hero 1 is dead.
  EXPECT_TRUE(arena.SkillOf(arena.Our(2), 708)->CanConditionArg());
  arena.Our(1).SubHp(5000, {});
  EXPECT_FALSE(arena.SkillOf(arena.Our(2), 708)->CanConditionArg());
}

}  // namespace
