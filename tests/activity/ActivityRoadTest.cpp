// The activity window in the running client against the local server: opened by the home
// screen's activities button, its descriptions downloaded from the local activity server; the
// daily sign-in claimed (a marked day's second claim, a refusal), the hand of midas bought
// with its free button and four more buys and its 5-buy reward claimed, the home dot
// recomputed on closing, the next server day signed again, and the gold roads that open the
// window on the hand of midas.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/Activity/ActivityDescriptions.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Activity/Activity.h"
#include "app/screens/Activity/Activity_1.h"
#include "app/screens/Activity/Activity_10.h"
#include "app/screens/Activity/Activity_11.h"
#include "app/screens/Activity/Activity_12.h"
#include "app/screens/Activity/Activity_13.h"
#include "app/screens/Activity/Activity_14.h"
#include "app/screens/Activity/Activity_15.h"
#include "app/screens/Activity/Activity_16.h"
#include "app/screens/Activity/Activity_21.h"
#include "app/screens/Activity/Activity_22.h"
#include "app/screens/Activity/Activity_23.h"
#include "app/screens/Activity/Activity_24.h"
#include "app/screens/Activity/Activity_25.h"
#include "app/screens/Activity/Activity_5.h"
#include "app/screens/Activity/Activity_7.h"
#include "app/screens/Activity/Activity_8.h"
#include "app/screens/Activity/Activity_9.h"
#include "app/screens/Activity/Allmorlmon.h"
#include "app/screens/Activity/AwardTipLayer.h"
#include "app/screens/Recharge/RechargeLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "engine/ui/TextField.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "packages/proto/ErrorMessage.h"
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
  // The daily window's kinds by default; on a loaded machine the downloads take a while.
  bool announcedAreIn(std::vector<int> types = {1, 2, 5, 22, 7, 8, 15, 3}) {
    return driver->runUntil(
        [&] {
          for (int type : types)
            if (activities().GetActivityToType(type) == nullptr) return false;
          return true;
        },
        3000);
  }
  // Entering the home shows the introduction of the limited activities over it until the
  // player closes it: its pictures close one by one from the top.
  void closeIntroduction() {
    for (int k = 0; k < 20; ++k) {
      auto* intro = dynamic_cast<app::ShowActivity*>(driver->find("ShowActivity"));
      if (!intro) return;
      ASSERT_FALSE(intro->children().empty());
      auto& top = *intro->children().back();
      ASSERT_FALSE(top.children().empty());
      ASSERT_TRUE(driver->tap(*top.children().front()));
      driver->settle();
    }
    FAIL() << "the introduction does not close";
  }
  // Starts the client, waits for the limited activities and opens their window from home.
  void openLimitedWindow() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(announcedAreIn(limitedKinds()));
    // The home screen places its activity buttons from the announced list when it is entered.
    driver->client().myApp().enterScene("HomeScene");
    driver->settle();
    ASSERT_NO_FATAL_FAILURE(closeIntroduction());
    ASSERT_TRUE(driver->tap("Button_xianshi"));
    ASSERT_TRUE(hubOpens());
    driver->settle();
  }
  // Every kind the limited window shows (its page of counts included).
  static std::vector<int> limitedKinds() { return {9, 10, 11, 16, 21, 23, 24, 25, 29}; }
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
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_search") != nullptr; }, 60));
    driver->settle();
    auto* button = dynamic_cast<engine::Button*>(driver->find("Button_search"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->titleText(), "簽到") << "today's reward: confirming signs in";
    ASSERT_TRUE(driver->tap(*button));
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
  // Chooses the tab of an activity type; false when the window has none.
  bool tabOf(int type) {
    const auto tabs = hub()->tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i]->GetActiveType() == type) {
        // As a player would: drag the column to the end the tab lies towards, so that it shows
        // whole, and tap it (the lower tabs of a long list lie below the column's view).
        if (auto* column = dynamic_cast<engine::ScrollView*>(driver->find("ScrollView_Activity"))) {
          if (2 * i < tabs.size()) column->jumpToTop();
          else column->jumpToBottom();
        }
        hub()->selectTab(static_cast<int>(i) + 1);
        driver->settle();
        return true;
      }
    return false;
  }
  // Buys a product through the recharge panel of the window's top bar and waits for the credit.
  void buy(const std::string& button) {
    const auto charge = driver->game().player().info.charge();
    ASSERT_TRUE(driver->tap("Button_buyDiamond"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find(button) != nullptr; }, 120)) << "the recharge panel";
    ASSERT_TRUE(driver->tap(button));
    ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().charge > charge; }, 600));
    driver->settle();
    ASSERT_TRUE(driver->tap("Button_close"));
    driver->settle();
  }
  // The recharge panel that a page's go button opened over the window.
  app::RechargeLayer* panelOverPage() {
    if (!hub()) return nullptr;
    for (const auto& child : hub()->children())
      if (auto* panel = dynamic_cast<app::RechargeLayer*>(child.get())) return panel;
    return nullptr;
  }
  // Buys a product through the panel that the page's go button opens over the page.
  void buyOverPage(const std::string& go, const std::string& button) {
    const auto charge = driver->game().player().info.charge();
    ASSERT_TRUE(driver->tap(go));
    ASSERT_TRUE(driver->runUntil([&] { return panelOverPage() != nullptr; }, 120)) << "the panel over the window";
    ASSERT_TRUE(driver->runUntil([&] { return driver->find(button) != nullptr; }, 120));
    ASSERT_TRUE(driver->tap(button));
    ASSERT_TRUE(driver->runUntil([&] { return data().roleData().player_info().charge > charge; }, 600));
    driver->settle();
    ASSERT_TRUE(driver->tap(*app::findBelow(*panelOverPage(), "Button_close")));
    driver->settle();
    EXPECT_EQ(panelOverPage(), nullptr);
  }
  // The title of each row of a step-list page, top to bottom.
  std::vector<std::string> rowTitles(const app::StepListPage& page) {
    std::vector<std::string> titles;
    for (const auto& row : page.cells())
      if (auto* text = dynamic_cast<engine::Text*>(row.find("Text_logn_day_N"))) titles.push_back(text->string());
    return titles;
  }
  engine::Widget* rowButton(const app::StepListPage& page, std::size_t k) {
    return k < page.cells().size() ? dynamic_cast<engine::Widget*>(page.cells()[k].find("Button_receive")) : nullptr;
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
  ASSERT_EQ(hub()->tabs().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(hub()->tabs()[i]->GetActiveType(), (std::array{1, 2, 5, 22, 7, 8, 15, 3})[i]) << i;
  EXPECT_EQ(hub()->selected(), 1);
  ASSERT_NE(signPage(), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_sign_board_all_N"))->string(), "本輪已簽到12天");
  EXPECT_TRUE(app::findBelow(*hub()->tabNode(1)->parent(), "Image_hongdian_activity_2")->isVisible())
      << "today's day is not signed";
  driver->screenshot("activities/daily_sign_in");

  // A day to come: the tip only confirms, and an item of the bag shows how many are held.
  auto* later = app::findBelow(*signPage()->cells().at(13).root(), "Image_itemIcon");
  ASSERT_NE(later, nullptr);
  ASSERT_TRUE(driver->tap(*later));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_search") != nullptr; }, 60));
  driver->settle();
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver->find("Button_search"))->titleText(), "確定");
  ASSERT_TRUE(shown("Text_item_num"));
  const auto held = data().bagData().itemNum(10003, app::Define::Item_Type::ITEM);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_item_num"))->string(), "擁有：" + std::to_string(held));
  EXPECT_FALSE(dynamic_cast<engine::Text*>(driver->find("Text_item_name"))->string().empty());
  driver->screenshot("activities/award_tip");
  const int signs = sent(game_cmd::CGetSignReward);
  ASSERT_TRUE(driver->tap("Button_search"));
  driver->settle();
  EXPECT_EQ(driver->find("Button_search"), nullptr) << "closed at once";
  EXPECT_EQ(sent(game_cmd::CGetSignReward), signs) << "nothing sent for a day to come";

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
  EXPECT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetSignReward) == 2 && driver->find("Text_tip_N") != nullptr; }, 600))
      << "the refusal's toast";
  driver->settle();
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
  EXPECT_TRUE(shown("Button_Hand_of_midas_help")) << "the page's own help";
  EXPECT_FALSE(shown("Button_help")) << "the gold hand has no help lines in the activity table: one help button, the page's";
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

// The sign-in page kept open across the server's midnight (UTC+8): the next day shows as
// claimable as soon as the server's day turns, and the server takes its claim.
TEST_F(ActivityRoad, TheOpenSignInPageOffersTheNextDayAtTheServersMidnight) {
  constexpr std::int64_t kMidnight = 1798819200;  // the midnight after kLunchTime
  *now = kMidnight - 600;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_NE(signPage(), nullptr);
  ASSERT_NO_FATAL_FAILURE(claimDay(13));
  ASSERT_TRUE(driver->runUntil([&] { return signState()->today_times() == 1; }, 600));
  driver->settle();
  auto cellShows = [&](int day, const char* mark) {
    auto* node = app::findBelow(*signPage()->cells().at(static_cast<std::size_t>(day - 1)).root(), mark);
    return node && node->isVisible();
  };
  EXPECT_FALSE(cellShows(14, "ArmatureNode_icon_light"));
  EXPECT_TRUE(cellShows(14, "Image_huidi_2")) << "tomorrow's day is to come";

  *now = kMidnight + 1;
  driver->moveClientClock(kMidnight - 1);
  ASSERT_TRUE(driver->runUntil([&] { return signPage() && cellShows(14, "ArmatureNode_icon_light"); }, 300))
      << "the page still shows yesterday's sign-in";
  EXPECT_EQ(signState()->sign_times(), 14);
  EXPECT_EQ(signState()->today_times(), 0);
  EXPECT_TRUE(cellShows(13, "Image_duihao"));
  EXPECT_TRUE(app::findBelow(*hub()->tabNode(1)->parent(), "Image_hongdian_activity_2")->isVisible())
      << "the tab's dot shows the day to sign";
  ASSERT_NO_FATAL_FAILURE(claimDay(14));
  ASSERT_TRUE(driver->runUntil([&] { return signState()->today_times() == 1; }, 600)) << driver->alertText();
  EXPECT_EQ(driver->game().activities().todayTimes(), 1) << "the server took the new day's sign-in";
  EXPECT_EQ(signState()->sign_times(), 14);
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
  // Refused for too few diamonds: the code's text, and the row still offers the repeat.
  const auto held = driver->game().player().info.diamond();
  driver->game().player().info.set_diamond(50);
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 60));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CGetActiveLevelPack) == claims + 1 && driver->alertShown(); }, 600));
  EXPECT_NE(driver->alertText().find(app::MoveMessage::retText(error_message::DIAMOND_NOTENOUGH)), std::string::npos)
      << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->settle();
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_receive"))->string(), "再次購買");
  EXPECT_FALSE(shown("Image_receive"));
  driver->game().player().info.set_diamond(held);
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
  ASSERT_TRUE(tabOf(3));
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
  ASSERT_TRUE(driver->answer("Button_OK"));

  // The level-up road of a row out of reach closes the window, then opens the campaign map.
  ASSERT_TRUE(tabOf(5));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_right"));
  driver->settle();
  ASSERT_EQ(packPage()->row(), 4);
  ASSERT_TRUE(driver->tap("Button_shengji"));
  ASSERT_TRUE(driver->runUntil([&] { return hub() == nullptr && driver->sceneName() == "TollgateScene"; }, 600))
      << driver->sceneName();
}

TEST_F(ActivityRoad, CumulativeLoginRowsAreSortedAndClaimedInAnyOrder) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  ASSERT_TRUE(tabOf(15));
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
  // The window's side tabs are the discount and the recharge days: all three are in before it opens.
  ASSERT_TRUE(announcedAreIn({12, 13, 14}));
  driver->client().myApp().enterScene("HomeScene");
  driver->settle();
  ASSERT_NO_FATAL_FAILURE(closeIntroduction());
  ASSERT_TRUE(driver->tap("Button_sign"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_NE(dynamic_cast<app::Activity_12*>(hub()->page()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_go"))->string(), "前往儲值");
  EXPECT_EQ(hub()->tabs().size(), 3u) << "the sign-in with its discount and recharge-days tabs";
  driver->screenshot("activities/deluxe_sign_in");
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Button_648") != nullptr; }, 120)) << "the recharge panel";
  ASSERT_TRUE(driver->tap("Button_648"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().activities().deluxeStatus() == 1; }, 600));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* go = dynamic_cast<engine::Text*>(driver->find("Text_go"));
    return go && go->string() == "領取";
  }, 600)) << "the credited purchase turns the page to its claim";
  ASSERT_NE(panelOverPage(), nullptr) << "the panel over the window";
  ASSERT_TRUE(driver->tap(*app::findBelow(*panelOverPage(), "Button_close")));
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
  // The daily sign-in's three lines, numbered 1 to 3 with no gap.
  EXPECT_NE(text->string().find("\n2."), std::string::npos);
  EXPECT_NE(text->string().find("\n3."), std::string::npos);
  EXPECT_EQ(text->string().find("4."), std::string::npos);
  driver->screenshot("activities/help");
}

TEST_F(ActivityRoad, TheLimitedWindowCountsAPurchaseAndClaimsItsSteps) {
  ASSERT_NO_FATAL_FAILURE(openLimitedWindow());
  EXPECT_EQ(hub()->tabs().front()->GetActiveType(), 21) << "the notices first";
  ASSERT_NE(dynamic_cast<app::Activity_21*>(hub()->page()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_shuangbei_2_N"))->string(), "活動期間，主線關卡掉落的道具數量翻倍。");
  driver->screenshot("activities/double_notice");

  // Cumulative recharge: nothing recharged yet, every step waits; a purchase of 6 opens the first.
  ASSERT_TRUE(tabOf(10));
  auto* addup = dynamic_cast<app::Activity_10*>(hub()->page());
  ASSERT_NE(addup, nullptr);
  ASSERT_EQ(addup->cells().size(), 4u);
  EXPECT_FALSE(rowButton(*addup, 0)->isBright());
  ASSERT_NO_FATAL_FAILURE(buy("Button_6"));
  ASSERT_TRUE(driver->runUntil([&] { return rowButton(*addup, 0) && rowButton(*addup, 0)->isBright(); }, 300))
      << "the purchase counts at once";
  EXPECT_FALSE(rowButton(*addup, 1)->isBright());
  driver->screenshot("activities/cumulative_recharge");
  ASSERT_TRUE(driver->tap(*rowButton(*addup, 0)));
  ASSERT_TRUE(driver->runUntil([&] { return rowTitles(*addup).back() == "累計儲值6"; }, 300)) << "the claimed step goes last";
  EXPECT_EQ(rowTitles(*addup).front(), "累計儲值30");
  EXPECT_FALSE(rowButton(*addup, 3)->isVisible());

  // Continuous recharge: day 1 was done before; the 6 went toward day 2's 30.
  ASSERT_TRUE(tabOf(23));
  auto* run = dynamic_cast<app::Activity_23*>(hub()->page());
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(run->cells()[1].find("Text_jindu_N"))->string(), "進度：6/30");
  EXPECT_TRUE(rowButton(*run, 0)->isBright());
  EXPECT_FALSE(rowButton(*run, 1)->isBright());
  ASSERT_TRUE(driver->tap(*rowButton(*run, 0)));
  ASSERT_TRUE(driver->runUntil([&] { return !rowButton(*run, 0)->isVisible(); }, 300));
  driver->screenshot("activities/continuous_recharge");

  // Exchange: the listing without exchanges is greyed from the start; one exchange counts.
  ASSERT_TRUE(tabOf(11));
  auto* exchange = dynamic_cast<app::Activity_11*>(hub()->page());
  ASSERT_NE(exchange, nullptr);
  EXPECT_FALSE(rowButton(*exchange, 2)->isBright());
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap(*rowButton(*exchange, 0)));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* progress = dynamic_cast<engine::Text*>(exchange->cells()[0].find("Text_jindu_N"));
    return progress && progress->string() == "進度：1/3";
  }, 300));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 50);
  EXPECT_TRUE(rowButton(*exchange, 1)->isBright()) << "the other rows are live again";
  driver->screenshot("activities/exchange");
  // A refused exchange (the server's purse no longer pays) shows its code and gives every row
  // its button back, with the counts unchanged.
  const auto purse = driver->game().player().info.diamond();
  driver->game().player().info.set_diamond(0);
  ASSERT_TRUE(driver->tap(*rowButton(*exchange, 0)));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  EXPECT_TRUE(rowButton(*exchange, 0)->isBright());
  EXPECT_TRUE(rowButton(*exchange, 1)->isBright());
  EXPECT_EQ(dynamic_cast<engine::Text*>(exchange->cells()[0].find("Text_jindu_N"))->string(), "進度：1/3");
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->game().player().info.set_diamond(purse);

  // Stage runs: 12 made, step 5 claimed: 10, 20, then 5; claiming 10 moves it down.
  ASSERT_TRUE(tabOf(16));
  auto* runs = dynamic_cast<app::Activity_16*>(hub()->page());
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(rowTitles(*runs), (std::vector<std::string>{"通關關卡10次", "通關關卡20次", "通關關卡5次"}));
  ASSERT_TRUE(driver->tap(*rowButton(*runs, 0)));
  ASSERT_TRUE(driver->runUntil([&] { return rowTitles(*runs).front() == "通關關卡20次"; }, 300));
  EXPECT_EQ(rowTitles(*runs), (std::vector<std::string>{"通關關卡20次", "通關關卡5次", "通關關卡10次"}));
  driver->screenshot("activities/mission_counts");

  // Sprint: two boards; seventh on the first, not ranked on the second.
  ASSERT_TRUE(tabOf(25));
  auto* sprint = dynamic_cast<app::Activity_25*>(hub()->page());
  ASSERT_NE(sprint, nullptr);
  EXPECT_EQ(sprint->selected(), 1);
  EXPECT_TRUE(shown("Node_checkbox_2"));
  EXPECT_FALSE(shown("Node_checkbox_3"));
  EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(driver->find("AtlasLabel_rank_num"))->string(), "7");
  ASSERT_EQ(sprint->cells().size(), 3u) << "bands 1, 2-3 and 4-10";
  EXPECT_EQ(dynamic_cast<engine::Text*>(sprint->cells()[0].find("Text_logn_day_N"))->string(), "第1名");
  EXPECT_EQ(dynamic_cast<engine::Text*>(sprint->cells()[2].find("Text_logn_day_N"))->string(), "第4-10名");
  driver->screenshot("activities/sprint");
  sprint->select(2);
  driver->settle();
  EXPECT_TRUE(shown("Image_weishangbang"));
  EXPECT_FALSE(shown("AtlasLabel_rank_num"));

  // Double card: the sample player holds neither card.
  ASSERT_TRUE(tabOf(24));
  ASSERT_NE(dynamic_cast<app::Activity_24*>(hub()->page()), nullptr);
  EXPECT_TRUE(shown("Button_gain"));
  EXPECT_FALSE(shown("Button_receive"));
  driver->screenshot("activities/double_card");
  // Its go button opens the recharge panel over the window, which goes with the page.
  ASSERT_TRUE(driver->tap("Button_gain"));
  ASSERT_TRUE(driver->runUntil([&] { return panelOverPage() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("activities/double_card_recharge");
  ASSERT_TRUE(tabOf(10));
  EXPECT_EQ(panelOverPage(), nullptr);
  EXPECT_EQ(driver->find("Button_6"), nullptr) << "no panel left over the window";

  EXPECT_EQ(driver->game().activities().rechargedTotal(), 6);
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
}

TEST_F(ActivityRoad, TheDeluxeWindowSellsTheDiscountAndGivesTheChosenDaysReward) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn({12, 13, 14}));
  driver->client().myApp().enterScene("HomeScene");
  driver->settle();
  ASSERT_NO_FATAL_FAILURE(closeIntroduction());
  ASSERT_TRUE(driver->tap("Button_sign"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_TRUE(tabOf(13));
  ASSERT_NE(dynamic_cast<app::Activity_13*>(hub()->page()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_original_N"))->string(), "原價：1000");
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_now_N"))->string(), "現價：300");
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_go"))->string(), "前往儲值");
  ASSERT_NO_FATAL_FAILURE(buyOverPage("Button_go", "Button_6"));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* go = dynamic_cast<engine::Text*>(driver->find("Text_go"));
    return go && go->string() == "購買";
  }, 300)) << "today's recharge opens the offer";
  driver->screenshot("activities/recharge_discount");
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_buy"); }, 300));
  EXPECT_FALSE(shown("Button_go"));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 300);

  // Recharge days: 4 counted before, today's purchase made the fifth.
  ASSERT_TRUE(tabOf(14));
  auto* days = dynamic_cast<app::Activity_14*>(hub()->page());
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_go"))->string(), "領取");
  EXPECT_TRUE(shown("CheckBox_2"));
  driver->screenshot("activities/recharge_days");
  const int claims = sent(game_cmd::CFetchPayAddupRewardReward);
  ASSERT_TRUE(driver->tap("Button_go"));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CFetchPayAddupRewardReward), claims) << "no choice: a toast, nothing sent";
  ASSERT_TRUE(driver->tap("CheckBox_2"));
  EXPECT_EQ(days->choice(), 2);
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] {
    auto* go = dynamic_cast<engine::Text*>(driver->find("Text_go"));
    return go && go->string() == "前往儲值";
  }, 300)) << "the count starts again";
  EXPECT_FALSE(shown("CheckBox_2"));
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
}

TEST_F(ActivityRoad, TheFundIsBoughtAndClaimedAndTheVipPackTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(announcedAreIn());
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_TRUE(tabOf(7));
  auto* fund = dynamic_cast<app::Activity_7*>(hub()->page());
  ASSERT_NE(fund, nullptr);
  ASSERT_EQ(fund->cells().size(), 6u);
  // The fund's own record follows the server's reply.
  const auto& record = activities().serverFund();
  EXPECT_FALSE(record.is_buy_fund());
  ASSERT_EQ(record.fund_reward().size(), 6u);
  EXPECT_TRUE(record.fund_reward()[0].is_get);
  EXPECT_FALSE(record.fund_reward()[1].is_get);
  EXPECT_EQ(record.total_diamond(), 10000);
  EXPECT_TRUE(fund->cells()[0].find("Image_receive")->isVisible()) << "the level-10 row was taken";
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(fund->cells()[1].find("Button_receive"))->isBright()) << "not bought yet";
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_yet"); }, 300));
  EXPECT_TRUE(driver->game().activities().fundBought());
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 1000);
  auto* row25 = dynamic_cast<engine::Widget*>(fund->cells()[1].find("Button_receive"));
  EXPECT_TRUE(row25->isBright());
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(fund->cells()[3].find("Button_receive"))->isBright()) << "level 45 not reached";
  driver->screenshot("activities/fund");
  ASSERT_TRUE(driver->tap(*row25));
  ASSERT_TRUE(driver->runUntil([&] { return fund->cells().size() == 6 && fund->cells()[1].find("Image_receive")->isVisible(); }, 300));
  EXPECT_EQ(driver->game().activities().fundClaimed(), 3u);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_VIP_now_1"))->string(), "已領取：1500");

  ASSERT_TRUE(tabOf(8));
  ASSERT_NE(dynamic_cast<app::Activity_8*>(hub()->page()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(driver->find("AtlasLabel_vip_num_3"))->string(), "4") << "the next level's pack";
  driver->screenshot("activities/vip_daily_pack");
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_receive"); }, 300));
  EXPECT_TRUE(driver->game().activities().vipPackTaken());
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());

  // Opened again, the window's fund reply renews the fund's record: bought, rows 10 and 25 taken.
  ASSERT_TRUE(driver->tap("Button_back"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  EXPECT_TRUE(record.is_buy_fund());
  EXPECT_TRUE(record.fund_reward()[1].is_get);
  const int level = data().roleData().player_info().level;
  EXPECT_EQ(record.checkRedPoint(level), level >= 35) << "at level " << level;
}

// At the table's highest VIP level (16: st_vip_level_config holds levels 0 to 16) the page shows
// the player's own pack only: there is no next level to show.
TEST_F(ActivityRoad, AtTheTopVipLevelTheDailyPackShowsNoNextLevel) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
    o.player.vip.set_vip_level(16);
    o.clock = [this] { return *now; };
  }}));
  ASSERT_TRUE(announcedAreIn());
  ASSERT_EQ(data().roleData().vip_info().vip_level, 16);
  ASSERT_TRUE(driver->tap("Button_huodong_day"));
  ASSERT_TRUE(hubOpens());
  driver->settle();
  ASSERT_TRUE(tabOf(8));
  ASSERT_NE(dynamic_cast<app::Activity_8*>(hub()->page()), nullptr);
  auto* level = dynamic_cast<engine::AtlasLabel*>(driver->find("AtlasLabel_vip_num"));
  auto* next = app::findBelow(*hub(), "Image_vip_floor_2");  // hidden: not found by name on screen
  ASSERT_NE(level, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(level->string(), "16");
  EXPECT_FALSE(next->isVisible()) << "a VIP 17 row with no pack";
}

TEST_F(ActivityRoad, ASingleRechargeIsClaimedAndAHighDrawStepGivesTheChosenPet) {
  ASSERT_NO_FATAL_FAILURE(openLimitedWindow());
  ASSERT_TRUE(tabOf(9));
  auto* once = dynamic_cast<app::Activity_9*>(hub()->page());
  ASSERT_NE(once, nullptr);
  ASSERT_EQ(rowTitles(*once), (std::vector<std::string>{"單筆儲值6", "單筆儲值30", "單筆儲值98"}));
  EXPECT_FALSE(rowButton(*once, 0)->isBright());
  ASSERT_NO_FATAL_FAILURE(buy("Button_6"));
  ASSERT_TRUE(driver->runUntil([&] { return rowButton(*once, 0)->isBright(); }, 300));
  EXPECT_EQ(dynamic_cast<engine::Text*>(once->cells()[0].find("Text_zuanshi_N"))->string(), "剩餘領取：3/3");
  ASSERT_TRUE(driver->tap(*rowButton(*once, 0)));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().activities().payOnce(6).second == 1; }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return !rowButton(*once, 0)->isBright(); }, 300)) << "greyed until the next purchase";
  EXPECT_TRUE(rowButton(*once, 0)->isVisible());
  driver->screenshot("activities/single_recharge");

  // The high draws: three made; step 1's choice box opens the picker on the third career.
  ASSERT_TRUE(tabOf(29));
  auto* draws = dynamic_cast<app::Activity_16*>(hub()->page());
  ASSERT_NE(draws, nullptr);
  const int claims = sent(game_cmd::CFetchActiveMissionReward);
  ASSERT_TRUE(driver->tap(*rowButton(*draws, 0)));
  app::Allmorlmon* picker = nullptr;
  ASSERT_TRUE(driver->runUntil([&] {
    for (const auto& child : hub()->children())
      if ((picker = dynamic_cast<app::Allmorlmon*>(child.get()))) return true;
    return false;
  }, 60));
  driver->settle();
  EXPECT_EQ(picker->tab(), 3);
  EXPECT_EQ(picker->cellCount(), 5u) << "a line of four and a line of one";
  driver->screenshot("activities/pet_choice");
  picker->receive();
  EXPECT_EQ(sent(game_cmd::CFetchActiveMissionReward), claims) << "nothing chosen: a toast";
  picker->choose(1);
  const int sub = picker->choice();
  EXPECT_NE(sub, 0);
  picker->choose(1);
  EXPECT_EQ(picker->choice(), 0) << "a second tap clears the choice";
  picker->choose(1);
  picker->receive();
  ASSERT_TRUE(driver->runUntil([&] { return !driver->game().activities().drawStepsClaimed().empty(); }, 300));
  EXPECT_EQ(driver->game().activities().drawStepsClaimed().front(), 1);
  ASSERT_TRUE(driver->runUntil([&] { return rowTitles(*draws).back() == "高級扭蛋1次"; }, 300)) << "the claimed step goes last";
}

}  // namespace
