// The activity window in the running client against the local server: opened by the home
// screen's activities button, its descriptions downloaded from the local activity server; the
// daily sign-in claimed (a marked day's second claim, a refusal), the hand of midas bought
// with its free button and four more buys and its 5-buy reward claimed, the home dot
// recomputed on closing, the next server day signed again, and the gold roads that open the
// window on the hand of midas.
#include "login/GameRoad.h"

#include "app/Activity/Activity.h"
#include "app/Activity/ActivityData.h"
#include "app/Activity/ActivityDescriptions.h"
#include "app/Activity/Activity_1.h"
#include "app/Activity/Activity_22.h"
#include "app/Activity/Activity_5.h"
#include "app/Activity/Activity_12.h"
#include "app/Activity/Activity_15.h"
#include "app/Recharge/RechargeLayer.h"
#include "app/PopupRegistry.h"
#include "engine/ui/TextField.h"
#include "app/Activity/AwardTipLayer.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/QelFileUtils.h"
#include "app/public/FastGoHelper.h"
#include "app/QelInit.h"
#include "app/Startup/GameLink.h"
#include "app/public/KitData.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"
#include "pro_signin.pb.h"

#include <array>
#include <filesystem>

namespace {

class ActivityRoad : public logintest::GameRoad {
 protected:
  void start() {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.player.info.set_diamond(3000);
      o.clock = [this] { return *now; };
    }}));
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::ActivityData& activities() { return driver->client().link().activity(); }
  app::Activity* hub() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<app::Activity*>(child.get())) return layer;
    return nullptr;
  }
  bool hubOpens() { return driver->runUntil([&] { return hub() != nullptr; }, 600); }
  // The window leaves out an activity whose description has not arrived, so a tab is looked up
  // by its place only once every announced activity's description is in.
  bool announcedAreIn() {
    return driver->runUntil(
        [&] {
          for (int type : {1, 2, 5, 22, 15, 3})
            if (activities().GetActivityToType(type) == nullptr) return false;
          return true;
        },
        3000);
  }
  app::Activity_1* signPage() { return hub() ? dynamic_cast<app::Activity_1*>(hub()->page()) : nullptr; }
  app::Activity_5* packPage() { return hub() ? dynamic_cast<app::Activity_5*>(hub()->page()) : nullptr; }
  app::Activity_22* goldPage() { return hub() ? dynamic_cast<app::Activity_22*>(hub()->page()) : nullptr; }
  std::shared_ptr<pro_signin::SGetSignInfo> signState() {
    return std::dynamic_pointer_cast<pro_signin::SGetSignInfo>(activities().GetActivityGameData(1));
  }
  std::shared_ptr<pro_buy_gold::SBuyGoldData> goldState() {
    return std::dynamic_pointer_cast<pro_buy_gold::SBuyGoldData>(activities().GetActivityGameData(22));
  }
  // Taps the icon of a sign-in day and confirms the reward popup.
  void claimDay(int day) {
    ASSERT_NE(signPage(), nullptr);
    auto* icon = app::findBelow(*signPage()->cells().at(static_cast<std::size_t>(day - 1)).root(), "Image_itemIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(driver->tap(*icon));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_sure") != nullptr; }, 60));
    driver->settle();
    ASSERT_TRUE(driver->tap("Button_sure"));
  }
  bool asked(std::uint32_t cmd, int times) {
    if (!driver->runUntil([&] { return sent(cmd) >= times; }, 600)) return false;
    driver->settle();
    return true;
  }
  bool batchEnded() { return driver->runUntil([&] { return goldPage() && goldPage()->sent() == 0; }, 600); }
  engine::Node* row(int n) { return driver->find("FileNode_Hand_of_midas_" + std::to_string(n)); }
  bool shown(const std::string& name) {
    auto* node = driver->find(name);
    return node && node->isVisible();
  }

  // 12:30 of a server day (UTC+8): lunch time.
  static constexpr std::int64_t kLunchTime = 1798790400 - 16 * 3600 + 12 * 3600 + 1800;
  std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(kLunchTime);
};

TEST_F(ActivityRoad, DailySignInAndHandOfMidasThroughTheHomeButtons) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The descriptions came from the local activity server and are cached by activity id.
  ASSERT_TRUE(announcedAreIn());
  const auto cached = app::QelFileUtils(engine::FileUtils::shared()).getActivityPath() + "/ClientActivity22.json";
  EXPECT_TRUE(std::filesystem::exists(cached)) << cached;

  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  // The replies' order, then the gift code last.
  ASSERT_EQ(hub()->tabs().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(hub()->tabs()[i]->GetActiveType(), (std::array{1, 2, 5, 22, 15, 3})[i]) << i;
  EXPECT_EQ(hub()->selected(), 1);
  ASSERT_NE(signPage(), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_sign_board_all_N"))->string(), "本輪已簽到12天");
  EXPECT_TRUE(app::findBelow(*hub()->tabNode(1)->parent(), "Image_hongdian_activity_2")->isVisible())
      << "today's day is not signed";
  driver->screenshot("activities/daily_sign_in");

  // Day 13 is marked for VIP 3: the first claim is doubled, and a second one is allowed.
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_NO_FATAL_FAILURE(claimDay(13));
  ASSERT_TRUE(driver->runUntil([&] { return signState()->today_times() == 1; }, 600));
  driver->settle();
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 40);
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
  EXPECT_EQ(signState()->today_times(), 1);
  EXPECT_EQ(driver->game().activities().todayTimes(), 1);

  // The server refuses the second claim when its count is spent: the toast, nothing changes.
  driver->game().activities().setSignState(13, 2);
  ASSERT_NO_FATAL_FAILURE(claimDay(13));
  ASSERT_TRUE(asked(game_cmd::CGetSignReward, 2));
  EXPECT_NE(driver->find("Text_tip_N"), nullptr);
  EXPECT_EQ(signState()->today_times(), 1);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 40);
  driver->game().activities().setSignState(13, 1);
  ASSERT_NO_FATAL_FAILURE(claimDay(13));
  ASSERT_TRUE(driver->runUntil([&] { return signState()->today_times() == 2; }, 600));
  driver->settle();
  EXPECT_EQ(signState()->today_times(), 2);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 60) << "the second claim at the single amount";
  EXPECT_FALSE(app::findBelow(*hub()->tabNode(1)->parent(), "Image_hongdian_activity_2")->isVisible())
      << "the tab's dot follows the claim";

  // Lunch time: the meal is taken once.
  ASSERT_TRUE(driver->tap(*hub()->tabNode(2)));
  driver->settle();
  driver->screenshot("activities/meals");
  const auto energy = driver->game().player().info.energy();
  ASSERT_TRUE(shown("Button_receive"));
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return !shown("Button_receive"); }, 600));
  EXPECT_EQ(driver->game().player().info.energy(), energy + 50);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_food_time_N"))->string(), "今天的午餐已享用");

  // The hand of midas: the free button, then four single buys, then the 5-buy reward.
  ASSERT_TRUE(driver->tap(*hub()->tabNode(4)));
  driver->settle();
  ASSERT_NE(goldPage(), nullptr);
  EXPECT_TRUE(shown("Button_pick_Free"));
  EXPECT_FALSE(shown("Button_pick_one"));
  driver->screenshot("activities/hand_of_midas");
  const auto gold = driver->game().player().info.gold();
  ASSERT_TRUE(driver->tap("Button_pick_Free"));
  ASSERT_TRUE(batchEnded());
  EXPECT_EQ(goldState()->buy_times(), 1);
  for (int k = 2; k <= 5; ++k) {
    driver->settle();
    ASSERT_TRUE(shown("Button_pick_one")) << k;
    ASSERT_TRUE(driver->tap("Button_pick_one"));
    ASSERT_TRUE(driver->runUntil([&] { return goldState()->buy_times() == k && goldPage()->sent() == 0; }, 600)) << k;
  }
  EXPECT_EQ(driver->game().buyGold().boughtToday(), 5);
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 60 - (10 + 15 + 20 + 25 + 30));
  EXPECT_EQ(data().roleData().player_info().gold, driver->game().player().info.gold());
  EXPECT_EQ(goldPage()->details().size(), 5u);
  const auto beforeReward = driver->game().player().info.gold();
  ASSERT_TRUE(driver->tap(*app::findBelow(*row(1), "Button_receive")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().buyGold().claimedToday() == 1; }, 600));
  driver->settle();
  EXPECT_EQ(driver->game().player().info.gold(), beforeReward + 50000);
  EXPECT_TRUE(app::findBelow(*row(1), "Image_have_to_recive_floor")->isVisible());
  EXPECT_FALSE(app::findBelow(*row(1), "Button_receive")->isVisible());
  // Row 2 wants ten buys: a toast, nothing sent.
  const int claims = sent(game_cmd::CGetBuyGoldReward);
  ASSERT_TRUE(driver->tap(*app::findBelow(*row(2), "Button_receive")));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CGetBuyGoldReward), claims);
  EXPECT_GT(driver->game().player().info.gold(), gold);

  // Five at once: five buys go out and one batch ends.
  const int buys = sent(game_cmd::CBuyGold);
  ASSERT_TRUE(driver->tap("Button_pick_five"));
  ASSERT_TRUE(batchEnded());
  EXPECT_EQ(sent(game_cmd::CBuyGold), buys + 5);
  EXPECT_EQ(goldState()->buy_times(), 10);
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_Hand_of_midas_detail"));
  driver->settle();
  driver->screenshot("activities/hand_of_midas_details");
  ASSERT_TRUE(driver->tap("Button_close"));
  driver->settle();

  // Closing recomputes the activities button's dot and empties the window's list.
  activities()._have_red_point_1 = false;
  ASSERT_TRUE(driver->tap("Button_back"));
  driver->settle();
  EXPECT_EQ(hub(), nullptr);
  EXPECT_TRUE(activities()._have_red_point_1) << "signed and bought, but the level-20 pack is still to take";
  EXPECT_TRUE(activities().GetActivityList().empty());

  // The next server day: the sign-in moves on and is claimable again.
  *now += 24 * 3600;
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  EXPECT_EQ(signState()->sign_times(), 14);
  EXPECT_EQ(signState()->today_times(), 0);
  EXPECT_EQ(goldState()->buy_times(), 0);
  ASSERT_TRUE(driver->tap("Button_back"));
  driver->settle();

  // The gold button of the top bar and the navigation to the gold hand open the window on the
  // hand of midas.
  for (int road = 0; road < 2; ++road) {
    if (road == 0) { ASSERT_TRUE(driver->tap("Button_buyCoin")); }
    else app::FastGoHelper::shared().OpenScene(117);  // the gold hand's navigation id
    ASSERT_TRUE(hubOpens()) << road;
    driver->settle();
    EXPECT_EQ(hub()->selected(), 4) << road;
    EXPECT_NE(goldPage(), nullptr) << road;
    ASSERT_TRUE(driver->tap("Button_back"));
    driver->settle();
  }
}

TEST_F(ActivityRoad, ALevelPackFreeThenBoughtAgainAndAGiftCodeOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_TRUE(driver->tap(*hub()->tabNode(3)));
  driver->settle();
  ASSERT_NE(packPage(), nullptr);
  EXPECT_EQ(packPage()->row(), 3) << "level 35: the last row reached";
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_receive"))->string(), "免費領取");
  driver->screenshot("activities/level_packs");

  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] {
    return dynamic_cast<engine::Text*>(driver->find("Text_receive"))->string() == "再次購買";
  }, 600));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 100) << "row 3 gives 100 diamonds";
  // The repeat asks first; no sends nothing, yes buys it for the row's price.
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 60));
  ASSERT_TRUE(driver->answer("Button_NO"));
  driver->settle();
  const int claims = sent(game_cmd::CGetActiveLevelPack);
  EXPECT_EQ(claims, 1);
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 60));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_receive"); }, 600));
  EXPECT_FALSE(shown("Button_receive"));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 100 - 120 + 100);
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
  // A row above the player's level: no claim, the level-up road instead.
  ASSERT_TRUE(driver->tap("Button_right"));
  driver->settle();
  EXPECT_EQ(packPage()->row(), 4);
  EXPECT_TRUE(shown("Button_shengji"));
  EXPECT_FALSE(shown("Button_go"));
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(driver->find("Button_receive"))->isTouchEnabled());

  // The gift code: once, then refused.
  ASSERT_TRUE(driver->tap(*hub()->tabNode(6)));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_exchange"));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CPackCodeReward), 0) << "an empty code is not sent";
  dynamic_cast<engine::TextField*>(driver->find("TextField_1"))->setString("PET2026");
  driver->screenshot("activities/gift_code");
  const auto before = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_exchange"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().player().info.diamond() == before + 100; }, 600));
  ASSERT_TRUE(driver->tap("Button_exchange"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600)) << "the second use is refused";
  EXPECT_EQ(driver->game().player().info.diamond(), before + 100);
}

TEST_F(ActivityRoad, CumulativeLoginRowsAreSortedAndClaimedInAnyOrder) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  ASSERT_TRUE(driver->tap(*hub()->tabNode(5)));
  auto* page = dynamic_cast<app::Activity_15*>(hub()->page());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return !page->building(); }, 60)) << "one row a frame";
  auto days = [&] {
    std::vector<std::string> out;
    for (const auto& cell : page->cells())
      out.push_back(dynamic_cast<engine::AtlasLabel*>(app::findBelow(*cell.root(), "AtlasLabel_day_num"))->string());
    return out;
  };
  // Five login days, day 1 taken: claimable 3 and 5, then 7 and 15 to come, then 1.
  EXPECT_EQ(days(), (std::vector<std::string>{"3", "5", "7", "15", "1"}));
  EXPECT_TRUE(dynamic_cast<engine::Text*>(app::findBelow(*page->cells()[3].root(), "Text_logn_day_vip_N"))->isVisible())
      << "15 days is VIP 3's count";
  driver->settle();
  driver->screenshot("activities/cumulative_login");
  const auto gold = driver->game().player().info.gold();
  ASSERT_TRUE(driver->tap(*app::findBelow(*page->cells()[0].root(), "Button_receive")));
  ASSERT_TRUE(driver->runUntil([&] { return days().size() == 5 && days()[0] == "5" && !page->building(); }, 600));
  EXPECT_EQ(days(), (std::vector<std::string>{"5", "7", "15", "1", "3"}));
  EXPECT_EQ(driver->game().player().info.gold(), gold + 30000);
}

TEST_F(ActivityRoad, DeluxeSignInAsksForARechargeThenClaimsWithoutANewFetch) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(driver->runUntil([&] { return activities().GetActivityToType(12) != nullptr; }, 600));
  driver->client().myApp().enterScene("HomeScene");
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_sign"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_NE(dynamic_cast<app::Activity_12*>(hub()->page()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_go"))->string(), "前往儲值");
  driver->screenshot("activities/deluxe_sign_in");
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_648") != nullptr; }, 120)) << "the recharge panel";
  ASSERT_TRUE(driver->tap("Button_648"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().activities().deluxeStatus() == 1; }, 600));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* go = dynamic_cast<engine::Text*>(driver->find("Text_go"));
    return go && go->string() == "領取";
  }, 600)) << "the credited purchase turns the page to its claim";
  ASSERT_TRUE(driver->tap("Button_close"));
  driver->settle();
  const int fetches = sent(game_cmd::CSuperSignInData);
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_receive"); }, 600));
  EXPECT_EQ(driver->game().activities().deluxeStatus(), 2);
  EXPECT_EQ(sent(game_cmd::CSuperSignInData), fetches);
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
}

TEST_F(ActivityRoad, TheHelpListsTheNumberedLinesOfTheType) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_help"));
  driver->settle();
  auto* text = dynamic_cast<engine::Text*>(driver->find("Text_detail"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->string().rfind("1.", 0), 0u);
  EXPECT_NE(text->string().find("\n4."), std::string::npos) << "the empty third field leaves its number out";
  EXPECT_EQ(text->string().find("3."), std::string::npos);
  driver->screenshot("activities/help");
}

}  // namespace
