/*
 * Tests the popup that plays back a finished mop-up of several runs. threeRuns() opens it with a
 * run count, the drops of the three runs and a list of extra drops; the popup then moves on by
 * itself about every half second, adding gold, experience and drops to running totals before it
 * shows the extras. The fixture lends its tollgate record to the shared BattleServices while a
 * test runs, because the popup takes the stage and its energy cost from there and not from its
 * arguments.
 */
#include "app/screens/Tollgate/TollgateMopupLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"

#include "engine/ui/Text.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

namespace {

using app::RewardInfo;
using app::TollgateMopupLayer;

constexpr int kMopupStage = 40003;  // 6 energy a run

RewardInfo drop(int type, std::int64_t item, std::int64_t number) {
  RewardInfo r;
  r.reward_type = type;
  r.item_id = item;
  r.number = number;
  return r;
}

class TollgateMopupLayerTest : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    tollgate.bind(uikit::packagedConfig(), model->roleData());
    tollgate.current_tollgate_id = kMopupStage;
    // The shared services hold a pointer to this fixture's tollgate, so TearDown must install an
    // empty set before the member is destroyed.
    app::BattleServices services;
    services.tollgate = &tollgate;
    services.config = &uikit::packagedConfig();
    app::BattleServices::install(services);
    // Gold depends on the level: 6 energy x 20 x 10 = 1200 a run, hence 3600 after three.
    model->roleData().player_info().level = 20;
  }
  void TearDown() override {
    app::BattleServices::install({});
    UiKitDataTest::TearDown();
  }
  // The middle run is empty on purpose, and item 9 drops in the first and the third, 2 and then 3,
  // to exercise merging across a gap.
  std::shared_ptr<TollgateMopupLayer> threeRuns() {
    return app::UILayer::show<TollgateMopupLayer>(
        3, std::vector<std::vector<RewardInfo>>{{drop(1, 9, 2)}, {}, {drop(1, 9, 3), drop(1, 10001, 1)}},
        std::vector<RewardInfo>{drop(1, 1, 500)});
  }
  std::string label(TollgateMopupLayer& popup, std::string_view name) { return popup.uimap().at<engine::Text>(name).string(); }

  app::DyTollgate tollgate;
};

TEST_F(TollgateMopupLayerTest, RunsReplaceEachOtherWithRunningTotalsThenTheExtraDropsShow) {
  auto popup = threeRuns();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->shownRun(), 1);
  EXPECT_EQ(label(*popup, "Text_gold_N"), "1200") << "energy x level x 10";
  EXPECT_EQ(label(*popup, "Text_exp_N"), "6");
  // The extra 0.05 s puts the checks just past the half-second changes, at 0.55, 1.05 and 1.55 s.
  seconds(0.55f);
  EXPECT_EQ(popup->shownRun(), 2);
  EXPECT_EQ(popup->shownDrops().size(), 1u) << "a run without drops adds nothing";
  EXPECT_FALSE(popup->extraShown());
  seconds(0.5f);
  EXPECT_EQ(popup->shownRun(), 3);
  EXPECT_EQ(label(*popup, "Text_gold_N"), "3600");
  ASSERT_EQ(popup->shownDrops().size(), 2u);
  EXPECT_EQ(popup->shownDrops()[0].number, 5) << "the same item merges, in order of first appearance";
  EXPECT_EQ(popup->shownDrops()[1].item_id, 10001);
  seconds(0.5f);
  EXPECT_TRUE(popup->extraShown());
  // Listening starts just before the confirm, so the one event counted is the one that confirm()
  // sends.
  listenTo(app::QelEvent::updateAssaultState);
  popup->confirm();
  EXPECT_EQ(eventsSeen().size(), 1u) << "the stage controller checks for a raider";
}

TEST_F(TollgateMopupLayerTest, Screenshot) {
  uikit::ScreenshotShooter shooter("campaign");
  ASSERT_TRUE(shooter.ready());
  // 1.8 s lies beyond the 1.55 s at which the extra drops are known to show, so the picture is of
  // the final state.
  shooter.shoot(*scene, "campaign/TollgateMopupLayer", [this] { threeRuns(); }, [this](float s) { seconds(s); }, 1.8f);
  // What the picture shows: the third run's totals, the two merged drops in their cells and the
  // extra drop below them, all on screen, the cells beyond them empty.
  const auto popups = onScene<TollgateMopupLayer>();
  ASSERT_EQ(popups.size(), 1u);
  app::UiMap& map = popups.front()->uimap();
  uikit::ScreenshotShooter::expectText(map.find("Text_times"), "第3次", "run line");
  uikit::ScreenshotShooter::expectText(map.find("Text_gold_N"), "3600", "gold");
  uikit::ScreenshotShooter::expectText(map.find("Text_exp_N"), "18", "exp");
  // Cell names repeat between Panel_earn and Panel_extra, so each cell is looked up below its own
  // panel.
  engine::Node& earned = map.at("Panel_earn");
  uikit::ScreenshotShooter::expectOnScreen(earned.findByName("ProjectNode_01"), "first drop");
  uikit::ScreenshotShooter::expectOnScreen(earned.findByName("ProjectNode_02"), "second drop");
  if (engine::Node* third = earned.findByName("ProjectNode_03")) {
    EXPECT_FALSE(third->isVisible()) << "two drops, two cells";
  }
  uikit::ScreenshotShooter::expectOnScreen(map.at("Panel_extra").findByName("ProjectNode_01"), "extra drop");
  uikit::ScreenshotShooter::expectReadable(*scene, "campaign/TollgateMopupLayer");
}

}  // namespace
