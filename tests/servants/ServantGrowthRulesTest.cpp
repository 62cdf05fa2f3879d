// The rules of a servant's treasure, breakthrough, talents, runes and skills, over small
// tables that show each edge: the strengthen cap, the refine cost row at the top, the current
// and next breach rows around a promotion, the talent bits, rune caps and critical feeds, and
// the skill slots' levels and costs.
#include "app/DataFixture.h"

#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"

#include <gtest/gtest.h>

namespace {

namespace G = app::ServantGrowth;

TEST(ServantTreasure, TheStrengthenCapFollowsThePlayersTens) {
  // The level is rounded down to a full ten: 39 gives 30, 40 gives 40, and below level 10 nothing
  // can be strengthened.
  const std::pair<int, int> cases[] = {{9, 0}, {39, 30}, {40, 40}, {99, 90}};
  for (const auto& [level, cap] : cases) EXPECT_EQ(G::strengthenCap(level), cap) << "player level " << level;
}

TEST(ServantTreasure, TheRefineAtTheTopPaysTheCostsOfRow19AndTheTreasureIsTheServantsOwn) {
  // Row 20 exists with its own costs, so reading it by mistake would show 99 instead of 19. In the
  // treasure table the ownerless row comes first and servant 60 has two rows, which tests both the
  // match and the choice of the first.
  const app::ConfigData config = app::test::configWith({
      {"st_treasure_refine.json", R"([{"refine_level": 18, "need_stone": 18, "need_treasure": 0},
                                 {"refine_level": 19, "need_stone": 19, "need_treasure": 2},
                                 {"refine_level": 20, "need_stone": 99, "need_treasure": 9}])"},
      {"st_treasure.json", R"([{"config_id": 3002, "hero_id": 0}, {"config_id": 3001, "hero_id": 60},
                          {"config_id": 3005, "hero_id": 60}])"},
  });
  EXPECT_EQ(G::refineCostRow(config, 18).integer("need_stone"), 18);
  EXPECT_EQ(G::refineCostRow(config, 19).integer("need_stone"), 19);
  EXPECT_EQ(G::refineCostRow(config, 20).integer("need_stone"), 19) << "level 20 shows row 19";
  EXPECT_EQ(G::servantTreasure(config, 60).integer("config_id"), 3001) << "the first row naming the servant";
  EXPECT_FALSE(G::servantTreasure(config, 61)) << "none for a servant without one";
  // Row 3002 has hero_id 0, so a plain comparison would match it; servant id 0 has to be turned
  // away before the search.
  EXPECT_FALSE(G::servantTreasure(config, 0)) << "rows owned by nobody are nobody's";
}

TEST(ServantBreakthrough, CurrentAndNextRowsAroundThePromotionStep) {
  // Row values carry level x 100 + step so the test reads which row came back.
  std::string rows = "[";
  // Level 0 starts at step 1 and the higher levels at step 0, the promotion row. So (0, 0) has no
  // row of its own, and level 2 step 10 carries 210.
  for (int level = 0; level <= 5; ++level)
    for (int step = level == 0 ? 1 : 0; step <= 10; ++step)
      rows += (rows.size() > 1 ? "," : "") + std::string(R"({"breach_level": )") + std::to_string(level) + R"(, "step": )" +
              std::to_string(step) + R"(, "add_hp": )" + std::to_string(level * 100 + step) + "}";
  rows += "]";
  const app::ConfigData config = app::test::configWith({{"st_hero_breach.json", rows}});
  struct Case {
    int level, steps;
    int current, next;  // -1: none
  };
  // At (2, 10) the next row is (3, 0), the promotion. At (3, 0) the current row goes back to (2,
  // 10), because a promotion adds no step of its own, and the next is (3, 1).
  const Case cases[] = {
      {0, 0, -1, 1},     // nothing reached yet
      {0, 5, 5, 6},
      {2, 10, 210, 300},  // a full level: the promotion row comes next
      {3, 0, 210, 301},   // just promoted: the bonuses are those of the full level
      {5, 9, 509, 510},
      {5, 10, 510, -1},  // the top
  };
  for (const Case& c : cases) {
    const auto current = G::currentBreach(config, c.level, c.steps);
    const auto next = G::nextBreach(config, c.level, c.steps);
    // A missing row tests as false and is noted as -1, which no row can carry because the values
    // start at 1.
    EXPECT_EQ(current ? current.integer("add_hp") : -1, c.current) << c.level << "," << c.steps;
    EXPECT_EQ(next ? next.integer("add_hp") : -1, c.next) << c.level << "," << c.steps;
  }
}

TEST(ServantTalents, EachSpecialIsLockedOrInExactlyOneForm) {
  // Each special owns two neighbouring bits: special n uses 2n - 1 for attack and 2n for defence,
  // so special 2 has bits 3 and 4.
  EXPECT_EQ(G::giftBit(2, 1), 3);
  EXPECT_EQ(G::giftBit(2, 2), 4);
  // A mask with bits 1 and 4 set. Specials 3 and 4 would use bits 5 to 8, which are clear, so they
  // read as locked.
  const int bits = 1 << 1 | 1 << 4;  // special 1 attack, special 2 defence, 3 and 4 locked
  EXPECT_EQ(G::giftForm(bits, 1), G::GiftForm::Attack);
  EXPECT_EQ(G::giftForm(bits, 2), G::GiftForm::Defence);
  EXPECT_EQ(G::giftForm(bits, 3), G::GiftForm::Locked);
  EXPECT_EQ(G::giftForm(1, 1), G::GiftForm::Locked) << "bit 0 carries nothing";
  app::HeroData servant;
  servant.special_change = 1 << 3;  // special 2 in form a
  // Takes a bit number, not a mask. Setting bit 4 must clear bit 3, or special 2 would be in both
  // forms at once.
  servant.changeSpecial(G::giftBit(2, 2));
  EXPECT_EQ(servant.special_change, 1 << 4) << "the other form's bit goes";
}

TEST(ServantRunes, CapsAndCriticalFeeds) {
  app::HeroData servant;
  servant.level = 37;
  // Positions 1 to 4 are the small runes and 5 is the core. At servant level 37 a small rune may
  // reach 35; the core's cap is the lowest small rune, 20, divided by 5.
  servant.rune_levels = {{1, 35}, {2, 20}, {3, 30}, {4, 35}};
  EXPECT_EQ(G::runeCap(servant, 1), 35);
  EXPECT_EQ(G::runeCap(servant, 5), 4) << "a fifth of the lowest small rune";
  // A missing entry counts as level 0 and is not skipped; skipping it would make 30 the lowest and
  // give the core a cap of 6.
  servant.rune_levels.erase(2);
  EXPECT_EQ(G::runeCap(servant, 5), 0) << "a small rune never fed holds the core at 0";
  struct Case {
    std::int64_t gem;
    int level, pos;
    bool critical;
  };
  // On a small rune a gem is critical when its value is at least the rune's level, so 12 on 12
  // passes and 11 does not. The core asks for more: 12 on 12 fails there, while 60, five times the
  // level, passes.
  const Case cases[] = {{12, 12, 1, true}, {11, 12, 1, false}, {12, 12, 5, false}, {60, 12, 5, true}, {0, 0, 3, true}};
  for (const Case& c : cases)
    EXPECT_EQ(G::isCriticalFeed(c.gem, c.level, c.pos), c.critical) << c.gem << " on " << c.level << " at " << c.pos;
  // 50 of 200 is 25 percent. Experience beyond the bar is held at 100, and a bar of 0 must be
  // caught before the division.
  EXPECT_EQ(G::runeExpPercent(50, 200), 25);
  EXPECT_EQ(G::runeExpPercent(300, 200), 100);
  EXPECT_EQ(G::runeExpPercent(5, 0), 100) << "a missing bar reads full instead of dividing by 0";
}

TEST(ServantSkills, LevelsOpenWithTheAdvanceAndCostMorePerLevel) {
  // Skill 2001 stands in slots 1 and 4 and slot 3 is empty, which sets up the two slot searches at
  // the end of the test.
  const app::ConfigData config = app::test::configWith({
      {"st_learn.json", R"([{"config_id": 2001, "hero_level": 10, "interval_level": 5, "basic_gold": 1000, "interval_gold": 500}])"},
      {"st_hero.json", R"([{"config_id": 60, "skill1": 2001, "skill2": 2002, "skill3": 0, "skill4": 2001}])"},
  });
  app::HeroData servant;
  servant.advance = 3;
  EXPECT_EQ(G::skillLevel(servant, 1), 1) << "the first skill is learnt from the start";
  EXPECT_EQ(G::skillLevel(servant, 2), 1) << "advance 2 opens slot 2";
  EXPECT_EQ(G::skillLevel(servant, 3), 0) << "slot 3 waits for advance 4";
  // The server's levels are keyed by slot, from 1. An entry there takes the place of the level
  // worked out from the advance.
  servant.skilllevels[1] = 4;
  EXPECT_EQ(G::skillLevel(servant, 1), 4) << "a level sent by the server wins";
  const app::Row learn = config.row("st_learn", 2001);
  EXPECT_EQ(G::skillNextLearnLevel(learn, 1), 10);
  // From level 4 three intervals have passed: 10 + 3 x 5 is servant level 25, and the gold below
  // is 1000 + 3 x 500.
  EXPECT_EQ(G::skillNextLearnLevel(learn, 4), 25);
  EXPECT_EQ(G::skillLearnGold(learn, 4), 2500);
  EXPECT_EQ(G::skillSlot(config, 60, 2001), 1) << "the first slot naming the skill";
  EXPECT_EQ(G::skillSlot(config, 60, 2014), 0) << "none names it";
  // Slot 3 of servant 60 holds 0, so without a check skill id 0 would be found there.
  EXPECT_EQ(G::skillSlot(config, 60, 0), 0) << "an empty column is no match";
}

}  // namespace
