/*
 * Drives the notice popups for level-up, raider, arena rank, daily first clear and chapter badge
 * with simulated time and taps. A test writes the player's record and the notices in
 * TollgateNotices::shared(), calls show, then reads the popup's uimap. Closing a popup can move
 * the guide step, send updateGuide, change scene or open the next popup, and the tests follow
 * those results through guides, events and scenes. The timing checks count from kTitle and look at
 * the popup on both sides of the moment it becomes closable.
 */
#include "TipsFixture.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/tipsDayLayer.h"
#include "app/screens/kit/tipsKZRLayer.h"
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "app/screens/kit/tipsPVPLayer.h"
#include "app/screens/kit/tipsPassLayer.h"

namespace {

using app::TollgateNotices;
namespace cell = app::cell;

// The packaged titles play their opening movement for one second (30 frames at 30 per second).
constexpr float kTitle = 1.0f;

class NoticePopupsTest : public uikit::TipsTest {
 protected:
  // The notices are one shared object that outlives a test, so they are reset here and again in
  // TearDown. Otherwise a level or flag left by one test could open a popup in the next.
  void SetUp() override {
    TipsTest::SetUp();
    TollgateNotices::shared().reset();
    // The hook keeps the touch callback instead of running it, so a test can first check the step
    // that was asked for and then fire the touch itself.
    app::uiKit().showGuide = [this](engine::Node&, int guide, std::function<void()> onTouch) {
      guides.push_back(guide);
      guideTouch = std::move(onTouch);
    };
    listenTo(app::QelEvent::updateGuide);
  }
  void TearDown() override {
    TollgateNotices::shared().reset();
    TipsTest::TearDown();
  }
  // Returns a reference, so a test sets the step through it and later reads what the popup left
  // there. Steps can be fractional, as 66.6 below.
  double& guide() { return model->roleData().player_info().guide; }
  // Taps the popup's own node, not a button of its layout.
  void tapPopup(engine::Node& popup) { tap(popup); }

  std::vector<int> guides;
  std::function<void()> guideTouch;
};

TEST_F(NoticePopupsTest, LevelUpShowsOnlyForARecordedRise) {
  model->roleData().player_info().level = 9;
  EXPECT_FALSE(app::tipsLeveUpLayer::show()) << "nothing recorded";
  TollgateNotices::shared().recordPlayerLV(9);
  EXPECT_FALSE(app::tipsLeveUpLayer::show());
  EXPECT_EQ(TollgateNotices::shared().tollgate().nCurPlayerLv, 9) << "a flag that fails the test stays";
  // A rise from 8 to 9 opens the popup and uses the record up, leaving 0. The equal level 9 above
  // was refused and kept its record.
  TollgateNotices::shared().recordPlayerLV(8);
  EXPECT_TRUE(app::tipsLeveUpLayer::show());
  EXPECT_EQ(TollgateNotices::shared().tollgate().nCurPlayerLv, 0);
  ASSERT_NE(shown<app::tipsLeveUpLayer>(), nullptr);
  EXPECT_EQ(shown<app::tipsLeveUpLayer>()->localZOrder(), 10);
}

// Packaged features: level 9 two, 10 three, 12 three, 20 four; none at 11.
TEST_F(NoticePopupsTest, FeatureRowsTakeTheNewLevelThenOneLaterLevel) {
  // The list stops at four rows and at one later level. Level 9 gives its own two and the first
  // two of level 10's three; level 11 has none, takes the three of level 12 and does not go on to
  // level 20 for a fourth.
  const struct {
    int level;
    std::vector<int> levels;  // the level of each row
  } cases[] = {{9, {9, 9, 10, 10}}, {11, {12, 12, 12}}, {20, {20, 20, 20, 20}}, {10, {10, 10, 10, 12}}};
  for (const auto& c : cases) {
    std::vector<int> levels;
    for (const auto& entry : app::tipsLeveUpLayer::features(c.level)) {
      levels.push_back(entry.level);
      // For level 9 the first two rows are open now and the two of level 10 are not.
      EXPECT_EQ(entry.openNow, entry.level == c.level);
    }
    EXPECT_EQ(levels, c.levels) << c.level;
  }
}

TEST_F(NoticePopupsTest, LevelUpBecomesClosableAfterItsRowsAndStartsTheLevelsStep) {
  model->roleData().player_info().level = 9;
  model->roleData().player_info().energy = 80;
  // Both levels are passed in, so this form needs no recorded level.
  ASSERT_TRUE(app::tipsLeveUpLayer::show(8, 9));
  auto* popup = shown<app::tipsLeveUpLayer>();
  const app::UiMap& map = popup->uimap();
  EXPECT_EQ(cell::textOf(map, "Text_tili_now"), text("public", "TL") + "61");  // 80 less level 9's refill of 19
  EXPECT_EQ(cell::textOf(map, "Text_tili_next"), "80");
  EXPECT_FALSE(cell::isVisible(map, "Node_jieshao_1"));
  // This lands between the first two rows: at 0.2 s a row, the first is due 0.2 s after the title
  // and the second at 0.4 s.
  seconds(kTitle + 0.25f);
  EXPECT_TRUE(cell::isVisible(map, "Node_lv_st_eng"));
  EXPECT_TRUE(cell::isVisible(map, "Node_jieshao_1"));
  EXPECT_FALSE(cell::isVisible(map, "Node_jieshao_2"));
  EXPECT_FALSE(cell::isVisible(map, "Text_tiaojian_1"));
  EXPECT_TRUE(cell::isVisible(map, "Text_tiaojian_3")) << "a later level's entry shows its condition";
  tapPopup(*popup);
  seconds(0.1f);
  EXPECT_NE(shown<app::tipsLeveUpLayer>(), nullptr) << "a tap before the end does nothing";
  seconds(1.0f);  // four rows: over (4 + 2) x 0.2 s after the title
  EXPECT_TRUE(popup->isOver());
  // The step starts when the popup is over, without a closing tap. Touching the guide then moves
  // it from 142 to 143 and opens the team scene.
  EXPECT_EQ(guide(), 142);
  EXPECT_EQ(guides, std::vector<int>{142});
  ASSERT_TRUE(guideTouch);
  guideTouch();
  EXPECT_EQ(guide(), 143);
  EXPECT_EQ(scenes, std::vector<std::string>{"TeamScene"});
}

TEST_F(NoticePopupsTest, LevelUpWithoutRowsShowsNoRowAndIsClosableShortlyAfterTheTitle) {
  ASSERT_TRUE(app::tipsLeveUpLayer::show(31, 32));  // no entries from 32 to the top level
  auto* popup = shown<app::tipsLeveUpLayer>();
  const auto rowsShown = [&] {
    int shown = 0;
    for (int n = 1; n <= 4; ++n) shown += cell::isVisible(popup->uimap(), "Node_jieshao_" + std::to_string(n));
    return shown;
  };
  EXPECT_EQ(rowsShown(), 0) << "the layout's own rows stay hidden";
  // With no rows the same sum gives (0 + 2) x 0.2 = 0.4 s after the title, so the popup is not
  // over at 0.3 s and is over at 0.5 s.
  seconds(kTitle + 0.3f);
  EXPECT_FALSE(popup->isOver());
  seconds(0.2f);
  EXPECT_TRUE(popup->isOver());
  EXPECT_EQ(rowsShown(), 0);
}

TEST_F(NoticePopupsTest, ClosingTheLevelUpAdvancesForcedStepsAndOpensTheRaider) {
  // Each case gives the step before the closing tap, the step after it, whether updateGuide is
  // sent and which scene opens. Steps 66.6 and 66 differ by the fraction alone: the first moves on
  // to 67, the second stays.
  const struct {
    double step, next;
    bool event;
    const char* scene;
  } cases[] = {{12, 13, true, nullptr},    {109, 110, true, nullptr}, {76, 79, false, "HomeScene"},
               {66.6, 67, true, nullptr}, {66, 66, false, nullptr}};
  for (const auto& c : cases) {
    guide() = c.step;
    events.clear();
    scenes.clear();
    // Opening the raider popup sets this back to 0, so it has to be set again in each round.
    TollgateNotices::shared().tollgate().strike_config_id = 1;
    ASSERT_TRUE(app::tipsLeveUpLayer::show(31, 32));  // a level that announces nothing
    auto* popup = shown<app::tipsLeveUpLayer>();
    seconds(kTitle + 0.5f);
    tapPopup(*popup);
    EXPECT_EQ(guide(), c.next) << c.step;
    EXPECT_EQ(!events.empty(), c.event) << c.step;
    EXPECT_EQ(scenes.empty(), c.scene == nullptr) << c.step;
    seconds(0.1f);
    EXPECT_TRUE(onScene<app::tipsLeveUpLayer>().empty());
    auto raiders = onScene<app::tipsKZRLayer>();
    ASSERT_EQ(raiders.size(), 1u) << c.step;
    EXPECT_EQ(TollgateNotices::shared().tollgate().strike_config_id, 0);
    // Closed before the next round, whose count of exactly one raider would otherwise include this
    // one.
    raiders.front()->close();
    seconds(0.1f);
  }
}

TEST_F(NoticePopupsTest, RaiderLeavesByItsReturnButtonOnly) {
  TollgateNotices::shared().tollgate().strike_config_id = 1;
  ASSERT_TRUE(app::tipsKZRLayer::show());
  auto* popup = shown<app::tipsKZRLayer>();
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_name"), tableText("st_hero", 61));
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_LV"), "LV.10");
  // A tap on the popup itself leaves it open, unlike the other popups here that are tapped once
  // they are over.
  tapPopup(*popup);
  seconds(0.1f);
  ASSERT_EQ(onScene<app::tipsKZRLayer>().size(), 1u);
  tap(popup->uimap().at("Button_go"));
  EXPECT_EQ(scenes, std::vector<std::string>{"RocketsScene"});
  tap(popup->uimap().at("Button_return"));  // while the effect still plays
  seconds(0.1f);
  EXPECT_TRUE(onScene<app::tipsKZRLayer>().empty());
}

TEST_F(NoticePopupsTest, ArenaRankShowsPlacesGainedAndChainsToTheLevelUp) {
  // No popup without an earlier rank (0) or without a gain (95 to 95).
  EXPECT_FALSE(app::tipsPVPLayer::show(0, 95));
  EXPECT_FALSE(app::tipsPVPLayer::show(95, 95));
  // The popup shows the diamonds gained since the recorded amount: 150 - 100 = 50. The places
  // gained come from the two ranks, 120 - 95 = 25.
  model->roleData().player_info().diamond = 150;
  TollgateNotices::shared().tollgate().nCurDiamond = 100;
  int called = 0;
  ASSERT_TRUE(app::tipsPVPLayer::show(120, 95, [&called] { ++called; }));
  auto* popup = shown<app::tipsPVPLayer>();
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_ranknext"), "95");
  EXPECT_NE(cell::textOf(popup->uimap(), "Text_rankup_num").find("25"), std::string::npos);
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_diamond_1_limit"), "50");
  seconds(kTitle + 0.5f);
  EXPECT_FALSE(popup->isOver());
  seconds(0.2f);
  EXPECT_TRUE(popup->isOver());
  // Recorded while the arena popup is already open, which shows that the level-up is decided at
  // closing time.
  TollgateNotices::shared().recordPlayerLV(8);
  model->roleData().player_info().level = 9;
  tapPopup(*popup);
  EXPECT_EQ(called, 1);
  seconds(0.1f);
  EXPECT_EQ(onScene<app::tipsLeveUpLayer>().size(), 1u);
}

TEST_F(NoticePopupsTest, DailyFirstClearShowsTheNextDifficultyWhenThereIsOne) {
  // Stage 102 has a following difficulty, so the popup has a second row with the level it
  // requires. Stage 108 below has none and gets one row.
  TollgateNotices::shared().tollgate().first_finish_DayTollgateid = 102;
  app::tipsDayLayer::show();
  auto* popup = shown<app::tipsDayLayer>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_tips"), "首通：普通難度");
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_tips_2"), "條件：主角達到25級");
  EXPECT_EQ(popup->frame().rows, 2);
  popup->close();
  seconds(0.1f);
  EXPECT_EQ(TollgateNotices::shared().tollgate().first_finish_DayTollgateid, 0) << "cleared when the popup leaves";

  TollgateNotices::shared().tollgate().first_finish_DayTollgateid = 108;  // the last degree: no stage 109
  app::tipsDayLayer::show();
  popup = shown<app::tipsDayLayer>();
  EXPECT_EQ(popup->frame().rows, 1);
  seconds(kTitle + 0.1f);
  EXPECT_FALSE(popup->isOver());
  seconds(0.2f);
  EXPECT_TRUE(popup->isOver());
}

TEST_F(NoticePopupsTest, ChapterBadgeGrowsInAndClosingAdvancesItsStep) {
  EXPECT_FALSE(app::tipsPassLayer::show());
  TollgateNotices::shared().tollgate().is_first_win = true;
  guide() = 72;
  ASSERT_TRUE(app::tipsPassLayer::show());
  // Showing the popup uses the flag up at once; the daily notice above is checked for 0 after its
  // popup has closed.
  EXPECT_FALSE(TollgateNotices::shared().tollgate().is_first_win);
  auto* popup = shown<app::tipsPassLayer>();
  engine::Node& badge = popup->uimap().at("Image_huizhang");
  // The badge is still hidden at 0.85 s, visible but below full size at 1.05 s, and at full size
  // at 1.35 s, when the popup is over as well.
  seconds(0.85f);
  EXPECT_FALSE(badge.isVisible());
  seconds(0.2f);
  EXPECT_TRUE(badge.isVisible());
  EXPECT_LT(badge.scale(), 1.f);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(badge.scale(), 1.f);
  EXPECT_TRUE(popup->isOver());
  tapPopup(*popup);
  EXPECT_EQ(guide(), 73);
  EXPECT_EQ(events, std::vector<std::string>{std::string(app::QelEvent::updateGuide)});
}

}  // namespace
