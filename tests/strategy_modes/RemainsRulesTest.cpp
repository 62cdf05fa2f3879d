// The remains' rules: the benefit by the server clock, protection purchases and the 21:00 rule,
// the lineups of the sites, the tap on a site, the chests and the meteors.
#include "app/records/Strategy/RemainsData.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace app;
using namespace app::remains_rules;

// 1798387200 is 57600 seconds, 16 hours, past a whole UTC day, which makes it midnight at UTC+8.
// Moving it by anything but whole days would shift the 21:00 cases below.
constexpr std::int64_t kMidnight = 1798387200;  // a server day's 00:00 (UTC+8)
constexpr std::int64_t at(int h, int m, int s = 0) { return kMidnight + h * 3600 + m * 60 + s; }

// The benefit rate and the record are both keyed by 100 + site, while selected_id holds the bare
// site number. The master is set because a record without one does not count as a lineup.
RemainsData withSite(int site, std::int64_t start, int prop = 10) {
  RemainsData remains;
  remains.prop_numbers[100 + site] = prop;
  remains.selected_id = site;
  RemainsSite record;
  record.domain_id = 100 + site;
  record.start_time = start;
  record.team_info.master_id = 1;
  remains.explore_datas[record.domain_id] = record;
  return remains;
}

TEST(Remains, BenefitCountsTenMinutesAndElapsedProtectionTwice) {
  const std::int64_t now = at(12, 0);
  // 3900 seconds hold six full periods of 600, and the five minutes left over earn nothing: 6 x 10
  // = 60.
  RemainsData remains = withSite(1, now - 3900);  // held 1 h 5 min
  EXPECT_EQ(remains.caculateBenefitNum(true, now), 60);
  EXPECT_EQ(leaveOffer(60), 54);
  // Bought 30 minutes ago: half an hour of it has run, so 3 more periods.
  RemainsSite& site = remains.explore_datas[101];
  // Elapsed protection is paid on top of the holding time: 1800 / 600 = 3 periods x 10 = 30 more.
  // The half hour still to run adds nothing yet.
  site.start_protect_time = now - 1800;
  site.protect_hour = 1;
  site.total_protect_min = 60;
  EXPECT_EQ(remains.caculateBenefitNum(true, now), 60 + 30);
  // A start ahead of the clock counts as now; nothing is ever negative.
  site.start_time = now + 500;
  // The protection is cleared so that the zero below comes from the future start alone.
  site.start_protect_time = 0;
  site.total_protect_min = 0;
  EXPECT_EQ(remains.caculateBenefitNum(true, now), 0);
  // Selecting no site must give 0 even though site 1's record is still there.
  remains.selected_id = 0;
  EXPECT_EQ(remains.caculateBenefitNum(true, now), 0);
  EXPECT_EQ(leaveOffer(0), 0);
}

TEST(Remains, RivalBenefitAndRobLine) {
  const std::int64_t now = at(12, 0);
  // The own record starts at now and would earn 0, so the 100 below can only come from the rival's
  // start: 6000 / 600 = 10 periods at site 2's rate of 10.
  RemainsData remains = withSite(2, now);
  remains.player_info.player_id = 9;
  remains.player_info.start_time = now - 6000;
  EXPECT_EQ(remains.caculateBenefitNum(false, now), 100);
  // A rob brings a tenth of the benefit. The second argument counts the robs already made today,
  // so 4 still allows one and 5 allows none.
  EXPECT_EQ(robReward(100, 4), 10);
  EXPECT_EQ(robReward(101, 0), 11) << "rounded up";
  EXPECT_EQ(robReward(100, 5), 0) << "no robs left today";
}

TEST(Remains, ProtectionPurchases) {
  const std::int64_t now = at(12, 0);
  RemainsData remains = withSite(1, now - 100);
  remains.buyProtectCallback(now);
  RemainsSite& site = remains.explore_datas[101];
  EXPECT_EQ(site.start_protect_time, now);
  EXPECT_EQ(site.protect_hour, 1);
  EXPECT_EQ(site.total_protect_min, 60);
  // 1000 seconds into the first hour the protection still runs, so the purchase adds an hour and
  // leaves the start alone. Moving the start would give away time already used.
  remains.buyProtectCallback(now + 1000);
  EXPECT_EQ(site.start_protect_time, now) << "a running protection ends an hour later";
  EXPECT_EQ(site.protect_hour, 2);
  EXPECT_EQ(site.total_protect_min, 120);
  // Two hours from the first start end at now + 7200, so at now + 10800 the protection has run
  // out. The start and the hours begin afresh, but the total minutes keep adding up: 120 + 60 =
  // 180.
  remains.buyProtectCallback(now + 3 * 3600);
  EXPECT_EQ(site.start_protect_time, now + 3 * 3600) << "after expiry it starts again now";
  EXPECT_EQ(site.protect_hour, 1);
  EXPECT_EQ(site.total_protect_min, 180);
}

// The rule looks at the hour of day at which the protection ends, start + hours x 3600. An end
// after midnight falls in an early hour again and is allowed, as in the last case.
TEST(Remains, NoProtectionEndingAtNinePmOrLater) {
  struct Case {
    std::int64_t start;
    int hours;
    bool canBuy;
  } cases[] = {{0, 0, true},
               {at(19, 59, 59), 1, true},   // ends 20:59:59
               {at(20, 0, 0), 1, false},    // ends 21:00:00
               {at(21, 30, 0), 1, false},   // ends 22:30, even long run out
               {at(23, 30, 0), 2, true}};   // ends 01:30 of the next day
  for (const Case& c : cases) {
    RemainsSite site;
    site.start_protect_time = c.start;
    site.protect_hour = c.hours;
    // No clock is passed in: the answer depends on the record alone, so a protection that ran out
    // long ago still counts with its old end.
    EXPECT_EQ(canBuyProtect(site), c.canBuy) << c.start;
  }
  // The time left is start + hours x 3600 - now, here 13:00 - 12:30. It stops at 0 after the end,
  // and a start of 0 means no protection whatever the hours say.
  EXPECT_EQ(protectionLeft(at(12, 0), 1, at(12, 30)), 1800);
  EXPECT_EQ(protectionLeft(at(12, 0), 1, at(13, 30)), 0);
  EXPECT_EQ(protectionLeft(0, 5, at(13, 30)), 0);
}

TEST(Remains, TeamsOfTheSites) {
  RemainsData remains;
  // The first figure counts the sites with a lineup, the second is the limit passed in. The limit
  // does not cut the count or depend on the records.
  EXPECT_EQ(remains.getRemainsTeamNum(2), (RemainsData::TeamCount{0, 2}));
  RemainsSite a;
  a.domain_id = 101;
  // The values are master, link position and a map from place to servant.
  a.team_info = {7, 2, {{1, 1001}, {2, 1002}}};
  RemainsSite b;
  b.domain_id = 102;
  b.team_info = {8, 1, {{1, 1003}}};
  RemainsSite empty;
  empty.domain_id = 103;
  remains.setRemainsData(1, {a, b, empty});
  EXPECT_EQ(remains.getRemainsTeamNum(2), (RemainsData::TeamCount{2, 2}));
  EXPECT_EQ(remains.getRemainsTeamNum(3), (RemainsData::TeamCount{2, 3}));
  EXPECT_FALSE(remains.hasTeamExplore(103)) << "a record without a master is no lineup";
  remains.team_data = {9, 1, {{1, 1004}}};
  EXPECT_TRUE(remains.getRemainsTeamData(103).heroes.empty()) << "the site's own empty team, not the pending one";
  // Site 104 has no record at all, so it gets the pending team. Site 103 has a record and keeps
  // its own team, although that is empty.
  EXPECT_EQ(remains.getRemainsTeamData(104).master, 9);
  const Team_Data own = remains.getRemainsTeamData(101);
  EXPECT_EQ(own.master, 7);
  EXPECT_EQ(own.link, 2);
  EXPECT_EQ(own.heroes.at(2), 1002);
  // Members of other sites are kept out; the site's own stay selectable.
  const RemainsMembers members = remains.getCanfightTeamData(101, {9, 8, 7, 1}, {1004, 1003, 1002, 1001});
  EXPECT_EQ(members.ext_masters, (std::vector<int>{9, 7, 1}));
  EXPECT_EQ(members.ext_heroes, (std::vector<std::int64_t>{1004, 1002, 1001}));
}

TEST(Remains, TakingASiteAndTheRobOutcome) {
  RemainsData remains;
  remains.selected_id = 4;
  remains.team_data = {3, 1, {{1, 1001}}};
  remains.player_info.player_id = 55;
  remains.setRobResult(false, 0, 1000);
  EXPECT_EQ(remains.team_data.master_id, 3) << "a lost rob keeps the pending lineup";
  EXPECT_TRUE(remains.hasRival());
  // Winning moves the pending lineup into the record of site 104, starting at the time passed in,
  // and then empties it. The rival goes too.
  remains.setRobResult(true, 120, 1000);
  EXPECT_FALSE(remains.hasRival());
  EXPECT_TRUE(remains.hasTeamExplore(104));
  EXPECT_EQ(remains.explore_datas[104].start_time, 1000);
  EXPECT_EQ(remains.team_data.master_id, 0);
  // The result screen can still ask for the master after the pending team was emptied.
  EXPECT_EQ(remains.resultMasterId(), 3);
  remains.reset();
  EXPECT_TRUE(remains.is_rob_success) << "reset leaves the last rob's outcome";
  EXPECT_TRUE(remains.explore_datas.empty());
}

TEST(Remains, SiteTapsAndPictures) {
  using Tap = SiteTap;
  // The checks have an order: closed comes before the level, the level before ownership, and
  // ownership before the free teams. The count {0, 2} would let a team in, so the first two
  // refusals have only one cause.
  EXPECT_EQ(judgeSiteTap(true, 60, 42, true, {0, 2}), Tap::Closed);
  EXPECT_EQ(judgeSiteTap(false, 41, 42, true, {0, 2}), Tap::LevelTooLow);
  EXPECT_EQ(judgeSiteTap(false, 60, 42, true, {2, 2}), Tap::Open) << "an own site always opens";
  // With no team free, the limit decides which message is shown: one for two teams, another for
  // three.
  EXPECT_EQ(judgeSiteTap(false, 60, 42, false, {2, 2}), Tap::NoTeamLeftOfTwo);
  EXPECT_EQ(judgeSiteTap(false, 60, 42, false, {3, 3}), Tap::NoTeamLeftOfThree);
  EXPECT_EQ(judgeSiteTap(false, 60, 42, false, {1, 2}), Tap::Open);
  // The picture's number is the id from its first 0 onward: 1001 gives 001 and 1012 gives 012.
  EXPECT_EQ(RemainsData::getTitleSpriteFrame(1001), "UI/StrategyUI/RemainsUI/RemainsUI_word_name_001.png");
  EXPECT_EQ(RemainsData::getTitleSpriteFrame(1012), "UI/StrategyUI/RemainsUI/RemainsUI_word_name_012.png");
  EXPECT_EQ(RemainsData::getTitleSpriteFrame(1234), "") << "no digit 0: no title picture";
  EXPECT_EQ(RemainsData::getBackgroundSpriteFrame(1003), "UI/icon/Scenes/1003.png");
}

TEST(Remains, ChestOpeningsAndMergedRewards) {
  // 1234 keys at 2 each would pay for 617 openings, but one request stops at 500. With the flag
  // false at most one opening is made, and none when the keys fall short of the price.
  EXPECT_EQ(chestOpenings(true, 1234, 2), 500);
  EXPECT_EQ(chestOpenings(true, 7, 3), 2);
  EXPECT_EQ(chestOpenings(true, 3, 3), 1);
  EXPECT_EQ(chestOpenings(false, 3, 3), 1);
  EXPECT_EQ(chestOpenings(false, 2, 3), 0);
  EXPECT_EQ(chestOpenings(true, 10, 0), 0) << "a chest without a price cannot be opened";
  // Rewards with the same first two fields are added up, 100 + 50 = 150, and stay in the order of
  // their first appearance. An empty list adds nothing.
  const auto pool = mergeChestRewards({{{1, 1, 100}}, {{1, 1, 50}, {1, 30044, 1}}, {}});
  EXPECT_EQ(pool, (std::vector<ChestReward>{{1, 1, 150}, {1, 30044, 1}}));
  EXPECT_TRUE(mergeChestRewards({}).empty());
}

TEST(Remains, MeteorWavesHoldDistinctPoints) {
  std::mt19937 generator(42);  // the meteors' own generator, apart from the battle's draws
  for (int wave = 0; wave < 50; ++wave) {
    // Both bounds are inclusive. Standard libraries may map the same seed to different numbers, so
    // the checks test only the size and the distinctness of a wave, not exact points.
    const auto points = meteorPoints([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); });
    ASSERT_GE(points.size(), 1u);
    ASSERT_LE(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = i + 1; j < points.size(); ++j) EXPECT_NE(points[i], points[j]);
  }
}

}  // namespace
