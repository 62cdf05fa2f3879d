/*
 * Tests the popup that sweeps a stage again and again, one server request at a time. Opening it
 * sends the first run; a successful reply adds a row and, unless a limit or a stop applies, sends
 * the next. The tests play the server: answerRun() takes the energy and delivers the reply, and
 * runsAsked() counts the requests that went out. A series ends with a total row when tries or
 * energy run out, when the level rises or when the player stops it, while an error ends it without
 * one.
 */
#include "app/screens/Tollgate/TollgateSweeping.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/roads/BattleServices.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using app::TollgateSweeping;

constexpr int kStage = 40003;  // 6 energy a run, 5 tries a day
constexpr int kEnergyPerRun = 6;

class TollgateSweepingTest : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    tollgate.bind(uikit::packagedConfig(), model->roleData());
    app::BattleServices services;
    services.tollgate = &tollgate;
    services.fight = &fight;
    app::BattleServices::install(services);
    // The shared services and the notices both keep pointers to members of this fixture, so
    // TearDown clears both while the members still exist.
    app::TollgateNotices::shared().attach(&tollgate);
    tollgate.tollgate_data[kStage].id = kStage;
    tollgate.tollgate_data[kStage].star = {{1, false}, {2, false}, {3, false}};
    tollgate.current_tollgate_id = kStage;
    player().level = 35;
  }
  void TearDown() override {
    app::BattleServices::install({});
    app::TollgateNotices::shared().attach(nullptr);
    UiKitDataTest::TearDown();
  }
  app::PlayerInfo& player() { return model->roleData().player_info(); }
  // Counts the requests in the whole sent list, so a test that plays several series has to clear
  // the list between them.
  int runsAsked() const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.cmd == game_cmd::CMopUpTollgate; }));
  }
  // The server's answer to the outstanding run: the energy first, then the reply.
  void answerRun(int ret = error_message::SUCCESS, std::int64_t drops = 2) {
    pro_tollgate::SMopUpTollgate answer;
    answer.set_ret(ret);
    if (ret == error_message::SUCCESS) {
      // Must come before the reply, because the popup decides on the next run while it handles
      // that reply. With the old energy it would ask for one run too many.
      player().energy -= kEnergyPerRun;
      answer.set_gold(1000);
      auto* drop = answer.add_rewards();
      drop->set_reward_type(1);
      drop->set_item_id(9);
      drop->set_number(drops);
    }
    ASSERT_TRUE(reply(game_cmd::SMopUpTollgate, answer));
  }
  // Answers runs until the popup stops asking.
  int sweepToTheEnd(TollgateSweeping& popup) {
    for (int guard = 0; guard < 20 && popup.isAutoing(); ++guard) {
      const int asked = runsAsked();
      answerRun();
      if (runsAsked() == asked) break;
    }
    return popup.curNumber() - 1;
  }

  app::DyTollgate tollgate;
  app::CFightData fight;
};

TEST_F(TollgateSweepingTest, SeriesStopsOnTriesEnergyOrLevelUp) {
  struct Case {
    std::int64_t energy;
    int levelUpAfter;  // 0: none
    int rows;
    const char* why;
  };
  // All three series could start a first run. 200 energy pays for far more than five runs, so the
  // tries stop it; 20 falls to 14, 8 and 2, and 2 is less than the 6 needed; the last case gains a
  // level with its second reply.
  const Case cases[] = {{200, 0, 5, "the day's five tries"}, {20, 0, 3, "energy for one more run"}, {200, 2, 2, "a level-up"}};
  for (const Case& c : cases) {
    // The case before left requests, used tries, less energy and perhaps a higher level behind, so
    // these are set back before the next popup opens and sends its first run.
    sent.clear();
    tollgate.tollgate_data[kStage].times = 0;
    player().energy = c.energy;
    player().level = 35;
    auto popup = TollgateSweeping::show<TollgateSweeping>();
    ASSERT_TRUE(popup);
    ASSERT_EQ(runsAsked(), 1) << "the first run goes out as the popup opens";
    int rows = 0;
    while (popup->isAutoing() && rows < 20) {
      // The level changes just before the reply to that run is delivered, so the popup finds the
      // new level while handling it. That run still gets its row.
      if (c.levelUpAfter != 0 && rows + 1 == c.levelUpAfter) player().level = 36;
      const int asked = runsAsked();
      answerRun();
      ++rows;
      // No new request after a reply means that the series is over. The limit of 20 rows keeps a
      // popup that never stops from looping for ever.
      if (runsAsked() == asked) break;
    }
    // curNumber() is the number of the next run, one more than the rows shown.
    EXPECT_EQ(popup->curNumber() - 1, c.rows) << c.why;
    EXPECT_EQ(runsAsked(), c.rows) << c.why << ": no request after the stop";
    EXPECT_TRUE(popup->hasTotalRow()) << c.why;
    EXPECT_EQ(popup->allGold(), 1000 * c.rows) << c.why;
    popup->removeFromParent();
  }
}

TEST_F(TollgateSweepingTest, TotalsMergeDropsAndAStopWaitsForTheOutstandingRun) {
  player().energy = 200;
  auto popup = TollgateSweeping::show<TollgateSweeping>();
  ASSERT_TRUE(popup);
  answerRun();
  // The first answer has already sent run 2. A total written now would miss what that run brings,
  // so it has to wait for the reply.
  popup->OnStopSweeping();  // pressed while run 2 is outstanding
  EXPECT_FALSE(popup->hasTotalRow());
  answerRun();
  EXPECT_EQ(popup->curNumber(), 3) << "the outstanding run still gets its row";
  EXPECT_EQ(runsAsked(), 2) << "and nothing goes out after it";
  ASSERT_TRUE(popup->hasTotalRow());
  ASSERT_EQ(popup->allRewards().size(), 1u) << "the same item merges into one cell";
  // Two runs with 2 of item 9 each make 4.
  EXPECT_EQ(popup->allRewards().front().number, 4);
}

TEST_F(TollgateSweepingTest, Screenshot) {
  uikit::ScreenshotShooter shooter("campaign");
  ASSERT_TRUE(shooter.ready());
  player().energy = 200;
  shooter.shoot(*scene, "campaign/TollgateSweeping", [this] {
    TollgateSweeping::show<TollgateSweeping>();
    // Three answers leave a fourth run outstanding. Stopping at that point and answering once more
    // completes the series with four rows and the total.
    for (int run = 0; run < 3; ++run) answerRun();
    auto popups = onScene<TollgateSweeping>();
    if (!popups.empty()) popups.front()->OnStopSweeping();
    answerRun();
  }, [this](float s) { seconds(s); }, 0.8f);
  // What the picture shows: the list scrolled to its end, the totals of the
  // four runs inside the list's frame, the again and confirm buttons, no stop button left.
  const auto popups = onScene<TollgateSweeping>();
  ASSERT_EQ(popups.size(), 1u);
  TollgateSweeping& popup = *popups.front();
  ASSERT_TRUE(popup.hasTotalRow());
  const engine::Node& list = popup.uimap().at("ScrollView_list");
  const engine::Rect frame = layoutcheck::detail::worldBox(list);
  std::vector<std::string> seen;
  std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
    // Leaving here skips the children as well, so a label below a hidden parent does not count as
    // shown.
    if (!node.isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Text*>(&node)) {
      const engine::Rect box = layoutcheck::detail::worldBox(node);
      // Both the lower left and the upper right corner must lie in the frame. Rows scrolled out of
      // the list are still in the tree, and so would be found without this test.
      if (!label->string().empty() && frame.contains(box.origin) && frame.contains({box.maxX(), box.maxY()})) seen.push_back(label->string());
    }
    for (const auto& child : node.children()) collect(*child);
  };
  collect(list);
  // Four runs of 1000 gold make 4000, and 1400 experience is 350 a run.
  for (const char* shown : {"掃蕩總計", "金幣：4000", "經驗：1400"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), shown), seen.end()) << shown << " is not in the list's frame";
  uikit::ScreenshotShooter::expectOnScreen(popup.uimap().find("Button_again"), "again button");
  uikit::ScreenshotShooter::expectOnScreen(popup.uimap().find("Button_confirm"), "confirm button");
  EXPECT_EQ(scene->findByName("Button_stop"), nullptr) << "the stop button goes with the series";
  uikit::ScreenshotShooter::expectReadable(*scene, "campaign/TollgateSweeping");
}

TEST_F(TollgateSweepingTest, AnErrorReplyAddsNoRowAndAsksNoMore) {
  player().energy = 200;
  auto popup = TollgateSweeping::show<TollgateSweeping>();
  ASSERT_TRUE(popup);
  answerRun(error_message::ENERGY_NOTENOUGH);
  // Still 1, since the refused run adds no row; the single request counted next shows that it is
  // not tried again either.
  EXPECT_EQ(popup->curNumber(), 1);
  EXPECT_EQ(runsAsked(), 1);
  EXPECT_EQ(errors, (std::vector<int>{error_message::ENERGY_NOTENOUGH}));
  popup->OnStopSweeping();
  EXPECT_FALSE(popup->hasTotalRow()) << "a stop after an error shows the buttons only";
}

}  // namespace
