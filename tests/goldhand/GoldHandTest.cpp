// The gold hand: its fee table, and in the running client a ten-buy that the server answers
// wholly and one it refuses in part, which still ends with the results that came once the rows
// of the first have left.
#include "login/GameRoad.h"

#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/GoldHand/GoldhandLayer.h"
#include "app/PopupRegistry.h"
#include "app/Startup/GameLink.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "packages/proto/GameCmd.h"

namespace {

using app::GoldhandLayer;

TEST(GoldHandFees, TheTableAndItsSums) {
  struct Case {
    int n;
    std::int64_t fee;
  };
  const Case fees[] = {{0, 10}, {1, 15}, {18, 100}, {19, 110}, {20, 120}};
  for (const auto& c : fees) EXPECT_EQ(GoldhandLayer::fee(c.n), c.fee) << c.n;
  EXPECT_EQ(GoldhandLayer::fees(0, 10), 325);
  EXPECT_EQ(GoldhandLayer::fees(15, 10), 1180);
  EXPECT_EQ(GoldhandLayer::fees(17, 3), 95 + 100 + 110) << "cap 20 at 17: three purchases";
}

class GoldHandRoad : public logintest::GameRoad {
 protected:
  app::DyDataManager& data() { return driver->client().link().data(); }
  GoldhandLayer* hand() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<GoldhandLayer*>(child.get())) return layer;
    return nullptr;
  }
  bool pressEnded() { return driver->runUntil([&] { return hand() && hand()->ready(); }, 600); }
};

TEST_F(GoldHandRoad, ATenBuyEndsWhenEveryRequestIsAnsweredEvenWithRefusals) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.player.info.set_diamond(2000); }}));
  ASSERT_TRUE(app::PopupRegistry::shared().show("GoldhandLayer"));
  driver->settle();
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->cap(), 35) << "VIP 3";
  const auto gold = driver->game().player().info.gold();
  ASSERT_TRUE(driver->tap("Button_ten"));
  ASSERT_TRUE(pressEnded());
  EXPECT_EQ(sent(game_cmd::CBuyGold), 10);
  EXPECT_EQ(hand()->bought(), 10);
  EXPECT_EQ(hand()->shown().size(), 10u);
  EXPECT_EQ(driver->game().player().info.diamond(), 2000 - 325);
  EXPECT_GT(driver->game().player().info.gold(), gold);
  EXPECT_EQ(data().roleData().player_info().gold, driver->game().player().info.gold());
  driver->settle();
  driver->screenshot("goldhand/gold_hand");

  // The server's purse pays three of the next ten: the press still ends, with three rows.
  driver->game().player().info.set_diamond(60 + 65 + 70);
  ASSERT_TRUE(driver->tap("Button_ten"));
  // The ten rows of the first press leave one at a time, the list shrinking a row each time.
  ASSERT_TRUE(driver->runUntil([&] { return !hand()->pressing(); }, 600));
  auto& list = dynamic_cast<engine::ScrollView&>(*driver->find("ScrollView_result"));
  EXPECT_FALSE(hand()->ready());
  EXPECT_EQ(list.children().size(), 10u);
  const float tall = list.innerContainerSize().height;
  ASSERT_TRUE(driver->runUntil([&] { return list.children().size() == 9u; }, 60));
  EXPECT_FLOAT_EQ(list.innerContainerSize().height, tall - GoldhandLayer::kRowHeight);
  EXPECT_FALSE(hand()->ready());
  ASSERT_TRUE(pressEnded());
  EXPECT_EQ(list.children().size(), 3u);
  EXPECT_EQ(sent(game_cmd::CBuyGold), 20);
  EXPECT_EQ(hand()->shown().size(), 3u);
  EXPECT_EQ(hand()->bought(), 20) << "the client's count stays raised for the refused requests";
  ASSERT_TRUE(driver->alertShown()) << "the refusal is shown once";
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  EXPECT_FALSE(driver->alertShown());
  // Closing writes the count back.
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {20, 20});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {20, 20});
  driver->settle();
  EXPECT_EQ(hand(), nullptr);
  EXPECT_EQ(data().roleData().vip_info().buy_gold_times, 20);
}

}  // namespace
