// Badge numbering, the details page's bar and button, the bonus sums and the level rewards.
#include "app/DataFixture.h"

#include "app/records/Badge/BadgeRules.h"
#include "app/records/DataCenter/Define.h"

#include <gtest/gtest.h>

namespace {

using namespace app::badge;

TEST(BadgeLevels, OpeningBadgePageAndBar) {
  struct Case {
    int badgeLv, badge, page;
    float bar;
  };
  const Case cases[] = {{0, 1, 1, 0}, {4, 1, 1, 80}, {5, 2, 1, 0}, {35, 8, 1, 0}, {39, 8, 1, 80}, {40, 9, 2, 0}, {80, 16, 2, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(openingBadge(c.badgeLv), c.badge) << c.badgeLv;
    EXPECT_EQ(pageOf(openingBadge(c.badgeLv)), c.page) << c.badgeLv;
    EXPECT_EQ(progress(openingBadge(c.badgeLv), c.badgeLv), c.bar) << c.badgeLv;
  }
  EXPECT_EQ(currentBadge(80), 17);
  // A badge after the current one: empty bar, not open; one before it: full and active.
  EXPECT_EQ(progress(3, 5), 0);
  EXPECT_FALSE(isOpen(3, 5));
  EXPECT_TRUE(isOpen(2, 5));
  EXPECT_EQ(progress(1, 5), 100);
  EXPECT_TRUE(fullyActive(1, 5));
  EXPECT_FALSE(fullyActive(2, 5));
}

TEST(BadgeLevels, TheButtonLevelsUpJumpsForMaterialOrSaysAllIsActive) {
  const auto& config = app::test::sampleConfig();
  struct Case {
    int badge, badgeLv;
    std::int64_t owned;
    UpState state;
    std::optional<int> level;
  };
  const Case cases[] = {
      {1, 0, 1, UpState::CanUp, 1},    // level 1 costs one chip
      {1, 0, 0, UpState::Short, 1},
      {1, 4, 4, UpState::Short, 5},    // level 5 costs five
      {1, 5, 99, UpState::Full, std::nullopt},
      {3, 5, 0, UpState::Short, 11},   // a later badge still names its first level's cost
      {16, 80, 999, UpState::Full, std::nullopt},
  };
  for (const Case& c : cases) {
    const NextLevel next = nextLevel(config, c.badge, c.badgeLv, c.owned);
    EXPECT_EQ(next.state, c.state) << c.badge << "/" << c.badgeLv;
    EXPECT_EQ(next.level, c.level) << c.badge << "/" << c.badgeLv;
    if (next.level) { EXPECT_EQ(next.needed, *next.level); }
  }
}

TEST(BadgeLevels, BonusesSumOverTheActiveLevelsByAttribute) {
  const auto& config = app::test::sampleConfig();
  EXPECT_EQ(bonusTotals(config, 0), (std::array<long long, 5>{0, 0, 0, 0, 0}));
  // Badge b's five levels give attack 30·b, defence 15·b, HP 300·b, defence 5·b ‰, reduction 5·b ‰.
  EXPECT_EQ(bonusTotals(config, 3), (std::array<long long, 5>{30, 15, 300, 0, 0}));
  EXPECT_EQ(bonusTotals(config, 7), (std::array<long long, 5>{30 + 60, 15 + 60 / 2, 300, 5, 5}));
}

TEST(BadgeLevels, ALevelGivesItsRewardListElseItsPetByGenderElseNothing) {
  const auto& config = app::test::sampleConfig();
  EXPECT_TRUE(levelReward(config, 1, true).empty());
  const auto list = levelReward(config, 5, true);  // badge 1 ends with reward list 11
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.size(), config.list("st_reward", 11).size());
  const auto boy = levelReward(config, 20, true), girl = levelReward(config, 20, false);  // badge 4 gives a pet
  ASSERT_EQ(boy.size(), 1u);
  ASSERT_EQ(girl.size(), 1u);
  EXPECT_EQ(boy[0].reward_type, static_cast<int>(app::Define::Item_Type::PET));
  EXPECT_EQ(boy[0].item_id, 62);
  EXPECT_EQ(girl[0].item_id, 63);
  EXPECT_TRUE(levelReward(config, 15, true).empty());  // badge 3 ends with neither
}

}  // namespace
