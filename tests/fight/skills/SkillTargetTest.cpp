/*
 * Checks which fighters SkillTargetHelper picks for a target type, in which order, and how many
 * random draws that takes. The fixture sets six heroes against six; Choose makes a helper for one
 * caster, sets the mark and returns the picked list, which Positions turns into ids to compare. A
 * table of cases covers the rules that go by position alone. The tests after it cover the own
 * side, taunts, random and anger picks, and the filling of a SkillCommand through PrepareTarget.
 */
#include <gtest/gtest.h>

#include <set>

#include "SkillTestBattle.h"
#include "fight/SkillCommand.h"
#include "fight/SkillTargetHelper.h"

namespace fight::test {
namespace {

namespace T = TARGET_TYPE;

// The heroes are made alike but for their position, so picks by HP share or attack start out as
// ties.
std::vector<HeroRecord> SixHeroes() {
  std::vector<HeroRecord> list;
  for (int pos = 1; pos <= 6; ++pos) list.push_back(Hero(pos));
  return list;
}

// Keeps the order of the list, which the tests compare too.
std::vector<int> Positions(const RoleList& list) {
  std::vector<int> out;
  for (HeroController* role : list) out.push_back(role->GetId());
  return out;
}

class TargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The taunt row is shared by the tests but sits on no one until a test hands it out.
    battle.tables.AddBuff(BuffOf(90, BUFFTYPE::SNEER, 2, 1, 0, 0, 1, 0));
    battle.Start(SixHeroes(), SixHeroes());
  }
  RoleList Choose(int caster_pos, int type) {
    SkillTargetHelper helper(battle.Roles(), &battle.Our(caster_pos));
    // Marks right before the pick, so Draws() afterwards covers the latest call to Choose alone.
    battle.Mark();
    return helper.GetTargetByType(type);
  }
  void KillPeers(std::initializer_list<int> positions) {
    for (int pos : positions) battle.Peer(pos).Die();
  }
  SkillTestBattle battle;
};

// The caster stands on our side and the dead on the enemy side. The expected positions are in the
// order of the pick, such as 2, 1, 3, 5 for a target with its neighbours.
struct SearchCase {
  int caster;
  std::vector<int> dead;
  int type;
  std::vector<int> expected;
};

// TargetTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TargetSearchTest : public TargetTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(TargetSearchTest, ChoosesByPositionRules) {
  const SearchCase& c = GetParam();
  for (int pos : c.dead) battle.Peer(pos).Die();
  EXPECT_EQ(Positions(Choose(c.caster, c.type)), c.expected);
  // Each case in the table is settled without a roll.
  EXPECT_EQ(battle.Draws(), 0);
}

// Positions 1 to 3 are the front row and 4 to 6 the back row, with 4 standing behind 1. Caster 5
// belongs to the middle column: it looks for 2, then 1, then 3, and only when the front row is
// dead for 5, 6 and 4. For neighbours of target 3 the numbers next to it are 2 and 4, and 6 is
// added as the one behind it. From the back row nothing is added behind, so target 6 brings only
// 5.
INSTANTIATE_TEST_SUITE_P(
    FrontBackColumnNeighbours, TargetSearchTest,
    ::testing::Values(
        // front single by the caster's column
        SearchCase{1, {}, T::ENEMY_FRONT_SINGLE, {1}}, SearchCase{5, {2}, T::ENEMY_FRONT_SINGLE, {1}},
        SearchCase{5, {1, 2}, T::ENEMY_FRONT_SINGLE, {3}},
        SearchCase{5, {1, 2, 3}, T::ENEMY_FRONT_SINGLE, {5}},
        SearchCase{5, {1, 2, 3, 5}, T::ENEMY_FRONT_SINGLE, {6}},
        SearchCase{5, {1, 2, 3, 5, 6}, T::ENEMY_FRONT_SINGLE, {4}},
        SearchCase{6, {3}, T::ENEMY_FRONT_SINGLE, {2}},
        SearchCase{3, {1, 2, 3, 6, 5}, T::ENEMY_FRONT_SINGLE, {4}},
        // back single by the caster's back position
        SearchCase{1, {}, T::ENEMY_BACK_SINGLE, {4}}, SearchCase{2, {5}, T::ENEMY_BACK_SINGLE, {6}},
        SearchCase{5, {5, 6}, T::ENEMY_BACK_SINGLE, {4}}, SearchCase{2, {4, 5, 6}, T::ENEMY_BACK_SINGLE, {2}},
        SearchCase{2, {4, 5, 6, 2}, T::ENEMY_BACK_SINGLE, {3}},
        SearchCase{6, {6, 5, 4, 3}, T::ENEMY_BACK_SINGLE, {2}},
        // column: a back-row target comes alone
        SearchCase{1, {}, T::ENEMY_COLUMN_MULTI, {1, 4}}, SearchCase{2, {5}, T::ENEMY_COLUMN_MULTI, {2}},
        SearchCase{1, {1, 2, 3}, T::ENEMY_COLUMN_MULTI, {4}},
        // neighbours go by position number and cross the rows at their ends
        SearchCase{1, {}, T::ENEMY_FRONTNEIGHBOR_MULTI, {1, 2, 4}},
        SearchCase{2, {}, T::ENEMY_FRONTNEIGHBOR_MULTI, {2, 1, 3, 5}},
        SearchCase{3, {}, T::ENEMY_FRONTNEIGHBOR_MULTI, {3, 2, 4, 6}},
        SearchCase{1, {1, 2, 3}, T::ENEMY_FRONTNEIGHBOR_MULTI, {4, 5}},
        SearchCase{2, {1, 2, 3}, T::ENEMY_FRONTNEIGHBOR_MULTI, {5, 4, 6}},
        SearchCase{3, {1, 2, 3}, T::ENEMY_FRONTNEIGHBOR_MULTI, {6, 5}},
        // rows fall back to the other row when empty
        SearchCase{1, {}, T::ENEMY_FRONTROW_MULTI, {1, 2, 3}},
        SearchCase{1, {1, 2, 3}, T::ENEMY_FRONTROW_MULTI, {4, 5, 6}},
        SearchCase{1, {5}, T::ENEMY_BACKROW_MULTI, {4, 6}},
        SearchCase{1, {4, 5, 6}, T::ENEMY_BACKROW_MULTI, {1, 2, 3}},
        SearchCase{1, {3}, T::ENEMY_ALL_MULTI, {1, 2, 4, 5, 6}},
        // extremes: ties keep the earliest in walk order
        SearchCase{1, {1}, T::ENEMY_HPPERCENTLOWEST_SINGLE, {2}},
        SearchCase{1, {}, T::ENEMY_HPPERCENTHIGHTEST_SINGLE, {1}},
        SearchCase{1, {1, 2}, T::ENEMY_ATK_HIGHEST_SINGLE, {3}}));

// The caster counts as one of its own side: it is left out by the except-self type alone. With all
// heroes equal, lowest HP share and highest attack both fall to position 1.
TEST_F(TargetTest, OwnSideTypes) {
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_EXCEPT_SELF_MULTI)), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_FRONTROW_MULTI)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_BACKROW_MULTI)), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_ALL_MULTI)).size(), 6u);
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_HPPERCENTLOWEST_SINGLE)), (std::vector<int>{1}));
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_ATK_HIGHEST_SINGLE)), (std::vector<int>{1}));
  // the caster itself, alive or not
  battle.Our(3).Die();
  EXPECT_EQ(Positions(Choose(3, T::FRIEND_CASTERSELF_SINGLE)), (std::vector<int>{3}));
}

// Position 5 is hurt first, yet 2 is chosen: the tie goes by position and not by the order of the
// losses.
TEST_F(TargetTest, LowestHpShareTieKeepsEarliest) {
  battle.Peer(5).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  battle.Peer(2).SubHp(500, false, false, 0, 0, SKILL_OR_BUFF::SKILL, 0, 0, 0);
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_HPPERCENTLOWEST_SINGLE)), (std::vector<int>{2}));
}

// A number without a rule gives an empty list and neither throws nor draws, so a skill row with
// such a type simply finds no one.
TEST_F(TargetTest, TypesThatNameNoRuleChooseNoOne) {
  for (int type : {0, 100, 117, 198, 199, 200, 216, 298, 299, 300, 301, -5}) {
    EXPECT_TRUE(Choose(1, type).empty()) << type;
  }
  EXPECT_EQ(battle.Draws(), 0);
}

// With two taunters the lower position wins, although 6 received its buff first. The loop relies
// on the single types being numbered in one run; a multi type placed between these two bounds
// would fail here.
TEST_F(TargetTest, TauntTakesEverySingleEnemyTypeAndNoMultiType) {
  battle.Peer(6).AddBuff(&battle.Peer(6), 90);
  battle.Peer(4).AddBuff(&battle.Peer(4), 90);
  for (int type = T::ENEMY_BACK_SINGLE; type <= T::ENEMY_RANDOM_SINGLE; ++type) {
    EXPECT_EQ(Positions(Choose(1, type)), (std::vector<int>{4})) << type;
  }
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_FRONTROW_MULTI)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_ALL_MULTI)).size(), 6u);
  EXPECT_EQ(Choose(1, T::ENEMYR_ANDOMTHREE_MULTI).size(), 3u);
}

// Three are wanted and two are alive, so both are taken in position order and nothing is left to
// chance.
TEST_F(TargetTest, RandomPickOfMoreThanLivingTakesAllWithoutDraw) {
  KillPeers({1, 3, 4, 6});
  EXPECT_EQ(Positions(Choose(1, T::ENEMYR_ANDOMTHREE_MULTI)), (std::vector<int>{2, 5}));
  EXPECT_EQ(battle.Draws(), 0);
}

// The pick of one works by dropping: indexes from 1 to 6 are drawn until five different ones are
// out, and the one left is the target. Drawing 1, 2, 2, 4, 5, 6 leaves 3 after six draws, as the
// repeated 2 costs a draw but drops no one.
TEST_F(TargetTest, RandomPickOfOneAmongSixDropsFiveDistinctIndexes) {
  // Copied before the pick, so the probe sees the numbers the helper is about to draw.
  Random probe = battle.Rng();
  std::set<int> dropped;
  int draws = 0;
  while (dropped.size() < 5) {
    dropped.insert(probe.random(6));
    ++draws;
  }
  // Ends within 1 to 6, because only five indexes have been dropped.
  int survivor = 1;
  while (dropped.count(survivor)) ++survivor;
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_RANDOM_SINGLE)), (std::vector<int>{survivor}));
  EXPECT_EQ(battle.Draws(), draws);
}

// A lone leader costs no draw. At position 1 it is returned, while a lone leader at position 4
// gives an empty list, so a caller must accept no target even with the whole side alive.
TEST_F(TargetTest, MostAngerLooksTheLeaderListUpByPosition) {
  battle.Peer(1).SetAnger(3, true);
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_ANGERMOST_SINGLE)), (std::vector<int>{1}));
  EXPECT_EQ(battle.Draws(), 0);
  battle.Peer(4).SetAnger(5, true);
  EXPECT_TRUE(Choose(1, T::ENEMY_ANGERMOST_SINGLE).empty());
  EXPECT_EQ(battle.Draws(), 0);
}

TEST_F(TargetTest, MostAngerComparesFractionsOfAnger) {
  // Cut to whole numbers the two would tie, and the pick among two leaders would draw.
  battle.Peer(1).SetAnger(3.5, true);
  battle.Peer(2).SetAnger(3.25, true);
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_ANGERMOST_SINGLE)), (std::vector<int>{1}));
  EXPECT_EQ(battle.Draws(), 0);
}

TEST_F(TargetTest, LeastAngerIsAPickOverTheWholeSide) {
  battle.Peer(3).SetAnger(0, true);
  for (int pos : {1, 2, 4, 5, 6}) battle.Peer(pos).SetAnger(4, true);
  EXPECT_EQ(Choose(1, T::ENEMY_ANGERLESS_SINGLE).size(), 1u);
  // Choosing one out of six means dropping five different indexes, which takes at least five
  // draws. The test does not ask for position 3, which has the least anger, as the pick is random.
  EXPECT_GE(battle.Draws(), 5);
}

// No one holds a buff or debuff yet, and the lists stay empty instead of falling back to other
// fighters.
TEST_F(TargetTest, BuffAndDebuffPicksWithoutCandidatesDrawNothing) {
  for (int type : {T::ENEMY_RANDOM_BUFF_SINGLE, T::ENEMY_RANDOM_BUFF_TWO, T::FRIEND_RANDOM_DEBUFF_SINGLE,
                   T::FRIEND_RANDOM_DEBUFF_TWO}) {
    EXPECT_TRUE(Choose(1, type).empty()) << type;
  }
  EXPECT_EQ(battle.Draws(), 0);
}

// Once the enemies are all dead the second PrepareTarget finds no one. The command then keeps its
// earlier main target, so that list can name a dead fighter, while the buff slot of the same type
// gets a list that is present but empty.
TEST_F(TargetTest, UnlockedRechoiceKeepsMainTargetsButSameTypeSlotGetsEmptyList) {
  battle.tables.AddSkill([] {
    SkillRow row = Skill(7, T::ENEMY_FRONT_SINGLE);
    row.buff_id = {90, 0, 0};
    row.buff_target = {T::ENEMY_FRONT_SINGLE, 0, 0};
    return row;
  }());
  SkillCommand cmd(battle.Our(1), 7);
  // The helper gets no caster of its own here; PrepareTarget is given the command, which was built
  // with one.
  SkillTargetHelper helper(battle.Roles(), nullptr);
  helper.PrepareTarget(cmd);
  ASSERT_EQ(Positions(cmd.GetTargets()), (std::vector<int>{1}));
  for (int pos = 1; pos <= 6; ++pos) battle.Peer(pos).Die();
  helper.PrepareTarget(cmd);
  EXPECT_EQ(Positions(cmd.GetTargets()), (std::vector<int>{1}));
  ASSERT_TRUE(cmd.GetBuffTargets(0).has_value());
  EXPECT_TRUE(cmd.GetBuffTargets(0)->empty());
}

// Two holders for a pick of two are both taken, in position order and without a roll. A pick of
// one between them has to draw, and which of 3 and 6 it gives depends on the generator, so the
// test accepts either.
TEST_F(TargetTest, BuffAndDebuffPicksChooseAmongTheirHolders) {
  battle.tables.AddBuff(BuffOf(91, BUFFTYPE::DEF_CHANGE, 2, 1, -10, 0, 0, 1));
  battle.tables.AddBuff(BuffOf(92, BUFFTYPE::ATK_CHANGE, 2, 1, 10, 0, 1, 0));
  battle.Peer(2).AddBuff(&battle.Peer(2), 92);
  battle.Peer(5).AddBuff(&battle.Peer(5), 92);
  battle.Our(3).AddBuff(&battle.Peer(1), 91);
  battle.Our(6).AddBuff(&battle.Peer(1), 91);
  EXPECT_EQ(Positions(Choose(1, T::ENEMY_RANDOM_BUFF_TWO)), (std::vector<int>{2, 5}));
  EXPECT_EQ(Positions(Choose(1, T::FRIEND_RANDOM_DEBUFF_TWO)), (std::vector<int>{3, 6}));
  EXPECT_EQ(battle.Draws(), 0);
  const auto one = Positions(Choose(1, T::FRIEND_RANDOM_DEBUFF_SINGLE));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0] == 3 || one[0] == 6);
  EXPECT_GE(battle.Draws(), 1);
}

}  // namespace
}  // namespace fight::test
