/*
 * Covers the player's own state: feature opening levels, badges, VIP allowances and gifts, red
 * points, titles, head frames and rolling notices. Most tests change PlayerInfo, VipInfo or the
 * bag directly and then ask RoleData, which combines that state with the configuration tables when
 * called. Two tests build their own ConfigData in order to show what missing or unreadable
 * constants lead to. Several tests run as a sequence in which each step relies on the state left
 * by the one before, so reordering their lines changes what they prove.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "engine/CapturedLog.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using IT = Define::Item_Type;

// Members are initialised in declaration order, so role has to stay above player, which is
// obtained through it.
class RoleTest : public DataTest {
 protected:
  RoleData& role = model.roleData();
  PlayerInfo& player = role.player_info();
};

TEST_F(RoleTest, FeatureOpenLevels) {
  // The text shown after the level is the document of the feature's row of constants.
  struct Case {
    // Levels are picked at the threshold: feature 108 needs level 10, so 9 is closed and 10 is
    // open. Feature 999 is not listed and counts as open with level 0.
    int navigation, level;
    std::int64_t visitedPlayer;
    int openLevel;
    bool open;
    const char* constKey;  // null: no row, no text
  } cases[] = {
      {108, 9, 0, 10, false, "level_duobao"},
      {108, 10, 0, 10, true, "level_duobao"},
      {103, 19, 0, 20, false, "level_huizhang"},
      {147, 12, 0, 12, true, "lvevl_morldex"},
      {122, 1, 0, 0, true, nullptr},                       // home screen at home
      {122, 14, 77, 15, false, "level_friend_visit"},      // home screen of a visited player
      {999, 1, 0, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    player.level = c.level;
    // Feature 122 depends on whose home is shown, so the visited player has to be set before the
    // question is asked.
    visited = c.visitedPlayer;
    const std::string document = c.constKey ? model.config().constRow(c.constKey).text("document") : "";
    if (c.constKey) { EXPECT_FALSE(document.empty()) << c.constKey; }
    // The locked toast is the level's "N級開啟" followed by the document: the level once.
    if (c.constKey) { EXPECT_EQ(document.find(std::to_string(c.openLevel)), std::string::npos) << c.constKey << ": " << document; }
    // The parentheses around the OpenLevel are needed: the macro would otherwise take the commas
    // inside the braces as separators between its arguments.
    EXPECT_EQ(role.getOpenLvAndIsOpen(c.navigation), (OpenLevel{c.openLevel, c.open, document}))
        << c.navigation << " at " << c.level;
  }
}

TEST(RoleOpenLevelTest, AListedFeatureWithoutItsConstantIsOpen) {
  // The constants are absent here, and the answers differ by kind: the feature is open, the
  // allowance is 0 and the badge cannot be raised.
  ConfigData config = configWith({});
  DyDataManager model(config);
  EXPECT_EQ(model.roleData().getOpenLvAndIsOpen(108), (OpenLevel{0, true, ""}));
  EXPECT_EQ(model.roleData().getCurVipFunctionValue(Define::VIP_OpenFunctionType::SpiritBag), 0);
  EXPECT_FALSE(model.roleData().isCanUpLvBadge());
}

TEST(RoleOpenLevelTest, AnOpeningLevelPastAnIntReadsAsAMissingConstant) {
  // 4294967336 is 2^32 + 40: cut to an int it would open the feature at level 40.
  const std::pair<const char*, OpenLevel> cases[] = {
      {"\"30\"", OpenLevel{30, true, "d"}},
      {"\"4294967336\"", OpenLevel{}},
      {"4294967336", OpenLevel{}},
      {"\"2147483648\"", OpenLevel{}},
      {"\"-1\"", OpenLevel{}},
      {"\"30.5\"", OpenLevel{}},
  };
  // The log spans all the cases on purpose. Five unreadable values go through five separate
  // ConfigData objects and still give one line, so what has been warned about is remembered beyond
  // a single configuration. The line quotes the first bad value, which makes the order of the
  // cases matter.
  CapturedLog log;
  for (const auto& [value, expected] : cases) {
    ConfigData config = configWith({{"st_const_data.json", std::string(R"([{"key": "level_duobao", "value": )") + value +
                                                               R"(, "document": "d"}])"}});
    DyDataManager model(config);
    model.roleData().player_info().level = 40;
    EXPECT_EQ(model.roleData().getOpenLvAndIsOpen(108), expected) << value;
  }
  // Warned once for the key and file, under the constant's name.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("st_const_data: level_duobao is \"4294967336\""), std::string::npos) << log.lines[0];
}

TEST_F(RoleTest, BadgeLevels) {
  // The results follow level / 5 + 1 in whole numbers: 4 gives 1, 5 gives 2, 79 gives 15 + 1 = 16.
  const std::pair<int, int> maxBadge[] = {{0, 1}, {4, 1}, {5, 2}, {79, 16}, {80, 17}};
  for (auto [level, badge] : maxBadge) {
    player.badge_lv = level;
    EXPECT_EQ(role.getCurMaxBadgeLv(), badge) << level;
  }
  player.level = 30;
  model.bagData().addItem({IT::ITEM, 7001, 80});
  // The next level shows its red point while its row exists, the last ones included.
  const std::pair<int, bool> red[] = {{0, true}, {77, true}, {78, true}, {79, true}, {80, false}};
  for (auto [level, shown] : red) {
    player.badge_lv = level;
    EXPECT_EQ(role.isCanUpLvBadge(), shown) << level;
  }
  player.badge_lv = 79;
  // changeItem sets the amount held and does not add to it. Going from badge level 79 to 80 takes
  // 80 of the item, so 79 is one short.
  model.bagData().changeItem(IT::ITEM, 7001, 79);
  EXPECT_FALSE(role.isCanUpLvBadge());
  // The full amount is restored first, so that the refusal below can come from the player level
  // alone.
  model.bagData().changeItem(IT::ITEM, 7001, 80);
  player.level = 19;  // badges not open yet
  EXPECT_FALSE(role.isCanUpLvBadge());
}

TEST_F(RoleTest, VipAllowances) {
  using F = Define::VIP_OpenFunctionType;
  role.vip_info().vip_level = 3;
  EXPECT_EQ(role.getCurVipFunctionValue(F::MainDaily), 4);
  EXPECT_EQ(role.getCurVipFunctionValue(F::SpiritBag), 130);
  EXPECT_FALSE(role.getCurVipCfgfunction(F::SpiritBag).text("error_content").empty());
  // There is no row for VIP level 20: the row reads as empty and the allowance as 0.
  role.vip_info().vip_level = 20;
  EXPECT_FALSE(role.getCurVipCfgfunction(F::MainDaily));
  EXPECT_EQ(role.getCurVipFunctionValue(F::MainDaily), 0);
}

TEST_F(RoleTest, RedPointReportsReachTheirFlags) {
  std::vector<std::pair<FeatureFlag, bool>> flags;
  // The services are copied, changed in one callback and set again, which keeps the other
  // callbacks of the fixture in place.
  DataServices s = model.services();
  s.setFeatureFlag = [&](FeatureFlag f, bool on) { flags.emplace_back(f, on); };
  model.setServices(s);
  role.setUserAllRed({{"MISSION", true},
                      {"MAIL", false},
                      {"SEVEN_DAYS_ACTIVE_SECOND", false},
                      {"WORLD_BOSS", true},
                      {"FIIGHT_BACK_PATROL_REWARD", true},
                      {"FIGHT_BACK_PATROL_REWARD", true},  // not the protocol's spelling: ignored
                      {"GUILD_REWARD_SHOP", true},
                      {"STRIKE_FRIEND_SHARED", true},
                      {"GUILD_FIGHT_CAN_REWARD", true}});
  EXPECT_EQ(flags, (std::vector<std::pair<FeatureFlag, bool>>{{FeatureFlag::Mission, true},
                                                              {FeatureFlag::Mail, false},
                                                              {FeatureFlag::SevenDaySecond, false},
                                                              {FeatureFlag::GuildFightCanReward, true}}));
  // World boss, patrol and friend reports end up here and not among the feature flags. The
  // reference follows the live state, so the single report further down is visible through it.
  const HeroRedPoints& hero = model.dyHero().redPoints();
  EXPECT_TRUE(hero.have_red_poin_worldboss);
  EXPECT_TRUE(hero.have_patrol_reward);
  EXPECT_TRUE(hero.have_strike_friend);
  EXPECT_FALSE(hero.have_vip_reward);
  role.setUserRed({"WORLD_BOSS", false});
  EXPECT_FALSE(hero.have_red_poin_worldboss);
}

TEST_F(RoleTest, SoftGuideAndVipGifts) {
  // Soft guide steps are stored as 10000 + step, so step 2 becomes 10002 and also counts step 1 as
  // done. A value such as 218 lies below 10000 and counts for no soft step.
  role.setSoftGuide(2);
  EXPECT_EQ(player.guide, 10002);
  EXPECT_EQ(sent, std::vector<std::string>{"CGuideCount guide=10002 (no wait)"});
  EXPECT_TRUE(role.hasSoftGuide(1));
  EXPECT_TRUE(role.hasSoftGuide(2));
  EXPECT_FALSE(role.hasSoftGuide(3));
  player.guide = 218;
  EXPECT_FALSE(role.hasSoftGuide(1));

  VipInfo& vip = role.vip_info();
  EXPECT_FALSE(role.hasCanGetVipReward());  // VIP 0
  vip.vip_level = 3;
  // Bit n - 1 stands for the gift of VIP level n. 7 is binary 111, so all three gifts are taken; 5
  // is binary 101, which leaves level 2 open, and taking it gives 5 + 2 = 7.
  vip.vip_rewarded = 7;
  EXPECT_FALSE(role.hasCanGetVipReward());
  vip.vip_rewarded = 5;
  EXPECT_TRUE(role.hasCanGetVipReward());
  EXPECT_FALSE(role.isGetVipReward(2));
  role.setVipRewardGot(2);
  EXPECT_EQ(vip.vip_rewarded, 7);
  role.setVipRewardGot(2);  // taking it again never gives it back
  EXPECT_EQ(vip.vip_rewarded, 7);
  EXPECT_TRUE(role.isGetVipReward(2));

  EXPECT_FALSE(role.isFBBack());
  role.setFBBack();
  EXPECT_TRUE(role.isFBBack());
  role.resFBBack();
  EXPECT_FALSE(role.isFBBack());
}

TEST_F(RoleTest, TitleGroupsAndRedPoints) {
  TitleCollection& titles = role.titles();
  titles.InitTitles({});
  ASSERT_EQ(titles.entries().size(), 3u);
  EXPECT_EQ(titles.getTitleToGroup(2)->title_id, 3);  // each group starts with its lowest id
  EXPECT_FALSE(titles.isTitleRed());
  model.bagData().addItem({IT::ITEM, 6001, 2});
  EXPECT_FALSE(titles.isTitleRedToGroup(2));  // the second material is missing
  model.bagData().addItem({IT::ITEM, 7001, 1});
  EXPECT_TRUE(titles.isTitleRedToGroup(2));   // inactive and composable, everything held
  EXPECT_FALSE(titles.isTitleRedToGroup(1));  // inactive, not composable

  titles.InitTitles({{1, true, 500}, {5, false, 0}});
  EXPECT_TRUE(titles.getTitleToGroup(1)->isAct);
  EXPECT_FALSE(titles.isTitleRedToGroup(1));  // the next title needs three seals
  model.bagData().changeItem(IT::ITEM, 6001, 3);
  EXPECT_TRUE(titles.isTitleRedToGroup(1));
  EXPECT_FALSE(titles.isTitleRedToGroup(3));  // at the top of its group
  // The group's entry is replaced by title 2, yet a lookup by title 1 still finds it, because the
  // lookup goes through the group that the title belongs to.
  titles.TitleUpgrade(1, {2, true, 0});
  EXPECT_FALSE(titles.isTitleRedToGroup(1));
  EXPECT_EQ(titles.getTitleToTitle_id(1)->title_id, 2);

  // The argument is a group: title 3 belongs to group 2, but it is group 3 that ends up worn.
  // ChangeTitle below takes a title id instead, and its 5 is the title in group 3.
  titles.wearTitle(3);
  int worn = 0;
  for (const auto& [group, entry] : titles.entries()) worn += entry.is_equipped;
  EXPECT_EQ(worn, 1);
  EXPECT_TRUE(titles.getTitleToGroup(3)->is_equipped);
  EXPECT_TRUE(titles.getTitleToGroup(3)->isAct);

  titles.ChangeTitle(5, true, 0, false);
  EXPECT_FALSE(titles.getTitleToGroup(3)->isAct);
  // A copy is taken here, so the comparison afterwards can reveal a change.
  auto before = titles.entries();
  titles.ChangeTitle(4242, false, 0, true);  // unknown title: nothing changes
  EXPECT_EQ(titles.entries(), before);
}

TEST_F(RoleTest, HeadFrames) {
  HeadFrames& frames = role.HeadFrame();
  frames.AddHeadFrame(3);  // a push before the full list is kept, not lost
  EXPECT_TRUE(frames.isActivedHeadFrame(3));
  // The full list replaces what was pushed before: it is empty, so all seven frames are inactive,
  // frame 3 included.
  frames.InitHeadFrame(model.config(), 0, {});
  EXPECT_EQ(frames.datas().size(), 7u);
  for (const auto& [id, active] : frames.datas()) { EXPECT_FALSE(active); }
  EXPECT_FALSE(frames.isWearHeadFrame(1));
  // Removes the new mark that the early push may have left, so the next checks concern frame 7
  // alone.
  frames.clearNewHeadFrame();
  EXPECT_FALSE(frames.ishaveNewHeadFrame());
  frames.AddHeadFrame(7);
  EXPECT_TRUE(frames.ishaveNewHeadFrame());
  EXPECT_TRUE(frames.isNewHeadFrame(7));
  frames.clearNewHeadFrame();
  EXPECT_FALSE(frames.ishaveNewHeadFrame());
  frames.OnWearHeadFrame(7);
  EXPECT_TRUE(frames.isWearHeadFrame(7));
}

NotifyEntry notice(int priority, int repeat, std::string content) {
  NotifyEntry n;
  n.priority = priority;
  n.repeat_times = repeat;
  n.content = std::move(content);
  return n;
}

TEST_F(RoleTest, RollingNoticeQueue) {
  RollingNotices& q = role.Rollings();
  // Higher priority comes out first and equal priorities keep their order of arrival: a has 5, d
  // has 4, then b and c with 3.
  for (auto n : {notice(5, 1, "a"), notice(3, 1, "b"), notice(3, 1, "c"), notice(4, 1, "d")}) q.addRolling(n);
  std::string order;
  while (auto n = q.extractRolling()) order += n->content;
  EXPECT_EQ(order, "adbc");
  EXPECT_EQ(q.getRolling(), nullptr);

  // A count of 0 still shows the notice once, and -1 repeats it without end. After being shown, a
  // repeating notice goes to the back whatever its priority, so "ever" with 0 gets its turn before
  // the second "twice" with 1.
  q.addRolling(notice(1, 2, "twice"));
  q.addRolling(notice(9, 0, "once"));
  q.addRolling(notice(0, -1, "ever"));
  order.clear();
  // The loop is bounded because "ever" keeps coming back; draining until empty, as above, would
  // not finish.
  for (int i = 0; i < 7; ++i) order += q.extractRolling()->content + " ";
  EXPECT_EQ(order, "once twice ever twice ever ever ever ");
}

}  // namespace
}  // namespace app::test
